-- Work area of BALANCETEGERAL: the per-account sums of one call, rolled up into the chart's
-- subtrees. Each call takes its own CHAMADA number, so two calls in one transaction never
-- mix; rows live at most until the transaction ends (a call that is read to the end removes
-- its own rows at once).
CREATE GLOBAL TEMPORARY TABLE TMP_BALANCETE (
    CHAMADA BIGINT NOT NULL,
    CODIGOCONTABIL INTEGER NOT NULL,
    CONTAS VARCHAR(13) NOT NULL,
    ANTERIOR NUMERIC(18,2) DEFAULT 0 NOT NULL,
    DEBITO NUMERIC(18,2) DEFAULT 0 NOT NULL,
    CREDITO NUMERIC(18,2) DEFAULT 0 NOT NULL
) ON COMMIT DELETE ROWS;
CREATE INDEX IDX_TMP_BALANCETE_CONTAS ON TMP_BALANCETE (CHAMADA, CONTAS);
CREATE GENERATOR GEN_TMP_BALANCETE;
