-- Settings of the host configuration row that the collection statements read.
-- CALCULO_MORA / CALCULO_MULTA name the host's interest and fine methods
-- ('METODO_A', 'METODO_C' ...); APROVACAO_PAGAMENTO 1 makes instructions need approval.
ALTER TABLE tarvo.config_tarvo ALTER COLUMN calculo_mora TYPE varchar(20);
ALTER TABLE tarvo.config_tarvo ADD COLUMN IF NOT EXISTS calculo_multa varchar(20);
ALTER TABLE tarvo.config_tarvo ADD COLUMN IF NOT EXISTS aprovacao_pagamento numeric(1) DEFAULT 0;
UPDATE tarvo.config_tarvo SET aprovacao_pagamento = 0 WHERE aprovacao_pagamento IS NULL;
