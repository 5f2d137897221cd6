-- Owner TARVO: configuration, temporary key lists, session settings, role check.

-- The host's application role is enabled by its password. The password is a
-- setting of the installation; only its salted hash is kept here, readable by
-- the check function alone.
CREATE TABLE tarvo.senha_papel (
  papel varchar(30) PRIMARY KEY,
  sal   text NOT NULL,
  hash  text NOT NULL
);
REVOKE ALL ON tarvo.senha_papel FROM PUBLIC;
INSERT INTO tarvo.senha_papel (papel, sal, hash)
SELECT 'TARVO_USER', s.sal, encode(sha256(convert_to(s.sal || :'role_password', 'UTF8')), 'hex')
  FROM (SELECT md5(random()::text || clock_timestamp()::text) AS sal) s;

-- Raises 28P01 unless p_senha is the password of role p_papel.
CREATE FUNCTION tarvo.confere_senha_papel(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, tarvo AS $$
DECLARE
  v tarvo.senha_papel%ROWTYPE;
BEGIN
  SELECT * INTO v FROM tarvo.senha_papel WHERE papel = upper(p_papel);
  IF NOT FOUND OR p_senha IS NULL
     OR encode(sha256(convert_to(v.sal || p_senha, 'UTF8')), 'hex') <> v.hash THEN
    RAISE EXCEPTION 'senha inválida para o papel %', upper(p_papel) USING ERRCODE = '28P01';
  END IF;
END $$;
GRANT USAGE ON SCHEMA tarvo TO PUBLIC;
GRANT EXECUTE ON FUNCTION tarvo.confere_senha_papel(text, text) TO PUBLIC;

-- Language and number/date formats of the connection; it also names the session
-- for its temporary key lists (tarvo.inicia_sessao, below).
CREATE PROCEDURE tarvo.set_nls_parameters() LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM set_config('tarvo.nls', 'PORTUGUESE', false);
  PERFORM tarvo.inicia_sessao();
END $$;

-- Digits of a text; NULL when there are none (Oracle has no empty text).
CREATE FUNCTION tarvo.so_numero(p_texto text) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '')
$$;

-- Configuration: one row, its columns are the settings.
CREATE TABLE tarvo.config_tarvo (
  id           numeric(1) PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  calculo_mora varchar(1),
  versao       varchar(20)
);
INSERT INTO tarvo.config_tarvo (id, calculo_mora, versao) VALUES (1, 'S', '7.0');

-- Temporary key lists. Rows belong to the database session that wrote them,
-- as the rows of a session-private temporary table would. A session is known by
-- its server process and the moment that process started, so a later session
-- that gets the same process number never sees an ended session's rows.
CREATE TABLE tarvo.clausula_in (
  chave    numeric(10) NOT NULL,
  numero   numeric,
  data     timestamp(0),
  caracter varchar(4000),
  sessao   text NOT NULL
);
CREATE INDEX clausula_in_sessao ON tarvo.clausula_in (sessao, chave);
ALTER TABLE tarvo.clausula_in ENABLE ROW LEVEL SECURITY;
CREATE POLICY clausula_in_sessao ON tarvo.clausula_in
  USING (sessao = current_setting('tarvo.sessao', true))
  WITH CHECK (sessao = current_setting('tarvo.sessao', true));

-- Names the session and removes the rows of sessions that have ended. Runs with
-- the owner's rights: it must see every session and every row.
CREATE FUNCTION tarvo.inicia_sessao() RETURNS text
LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
  v_chave text;
BEGIN
  SELECT a.pid || '@' || extract(epoch FROM a.backend_start) INTO v_chave
    FROM pg_catalog.pg_stat_activity a WHERE a.pid = pg_catalog.pg_backend_pid();
  PERFORM pg_catalog.set_config('tarvo.sessao', v_chave, false);
  DELETE FROM tarvo.clausula_in c
   WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a
                      WHERE c.sessao = a.pid || '@' || extract(epoch FROM a.backend_start));
  RETURN v_chave;
END $$;
REVOKE ALL ON FUNCTION tarvo.inicia_sessao() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tarvo.inicia_sessao() TO tarvo_user;

-- The session's name, given on its first use when the session was not named at connect.
CREATE FUNCTION tarvo.sessao_atual() RETURNS text LANGUAGE sql VOLATILE AS $$
  SELECT coalesce(nullif(current_setting('tarvo.sessao', true), ''), tarvo.inicia_sessao())
$$;
ALTER TABLE tarvo.clausula_in ALTER COLUMN sessao SET DEFAULT tarvo.sessao_atual();

-- Current company and user rights of the session.
CREATE PROCEDURE pkg_tarvo.set_empresa(p_empresa numeric) LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('tarvo.empresa', coalesce(p_empresa, 0)::text, false);
END $$;

CREATE FUNCTION pkg_tarvo.get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('tarvo.empresa', true), ''), '0')::numeric
$$;

-- Rights of the current user in the current form: 1 when the action is denied.
CREATE PROCEDURE pkg_tarvo.set_direitos(p_no_insert numeric, p_no_update numeric,
                                        p_no_delete numeric) LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('tarvo.no_insert', coalesce(p_no_insert, 0)::text, false);
  PERFORM set_config('tarvo.no_update', coalesce(p_no_update, 0)::text, false);
  PERFORM set_config('tarvo.no_delete', coalesce(p_no_delete, 0)::text, false);
END $$;

CREATE FUNCTION pkg_tarvo.get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('tarvo.no_insert', true), ''), '0')::numeric
$$;
CREATE FUNCTION pkg_tarvo.get_no_update() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('tarvo.no_update', true), ''), '0')::numeric
$$;
CREATE FUNCTION pkg_tarvo.get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('tarvo.no_delete', true), ''), '0')::numeric
$$;

-- Replication bracket around updates the host must not replicate.
CREATE PROCEDURE pkg_rpl.enable_replication_mode() LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('tarvo.replicacao', 'S', false);
END $$;
CREATE PROCEDURE pkg_rpl.disable_replication_mode() LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('tarvo.replicacao', 'N', false);
END $$;
