-- Stand-in for the host's Oracle database. Each Oracle owner is a schema; each
-- host package is a schema of its own holding the package's routines.
SET client_min_messages = warning;

CREATE SCHEMA tarvo;
CREATE SCHEMA tarvo_fin;
CREATE SCHEMA tarvo_fis;
CREATE SCHEMA tarvo_mat;
CREATE SCHEMA tarvo_nfe;
CREATE SCHEMA tarvo_ven;
CREATE SCHEMA tarvo_rh;

CREATE SCHEMA pkg_tarvo;
CREATE SCHEMA pkg_remessa;
CREATE SCHEMA pkg_instrucao_cobranca;
CREATE SCHEMA pkg_titulo_receber;
CREATE SCHEMA pkg_instrucao_titulo;
CREATE SCHEMA pkg_rpl;

