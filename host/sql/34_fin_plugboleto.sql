-- The boleto web service marks the titles of an alteration batch by their
-- integration id.
CREATE INDEX titulo_receber_id_plugboleto
  ON tarvo_fin.titulo_receber (id_integracao_plugboleto);
