-- Everything the module reads and writes is reached through the host's
-- application role, enabled by its password after each connect.
DO $$
DECLARE s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['public', 'tarvo', 'tarvo_fin', 'tarvo_fis', 'tarvo_mat', 'tarvo_nfe',
                           'tarvo_ven', 'tarvo_rh', 'pkg_tarvo', 'pkg_remessa',
                           'pkg_instrucao_cobranca', 'pkg_titulo_receber',
                           'pkg_instrucao_titulo', 'pkg_rpl'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO tarvo_user', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO tarvo_user', s);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO tarvo_user', s);
  END LOOP;
END $$;
REVOKE ALL ON tarvo.senha_papel FROM tarvo_user;
