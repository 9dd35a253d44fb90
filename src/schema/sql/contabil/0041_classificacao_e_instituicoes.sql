-- Account classification: for each finance operation and each tax or adjustment item, the
-- account and the side of the line the finance import writes. A row is identified by
-- CONTAS, DESCRICAO and TIPO together (one account may carry several classifications).
CREATE TABLE CLASSE (
    CONTAS VARCHAR(15) NOT NULL,
    DESCRICAO VARCHAR(100) NOT NULL,
    TIPO VARCHAR(1),
    OPERACAO VARCHAR(1)
);
CREATE INDEX IDX_CLASSE_OPERACAO ON CLASSE (OPERACAO);
CREATE INDEX IDX_CLASSE_CONTAS ON CLASSE (CONTAS);

-- Institutions responsible for the registration of entities (reference list of the digital
-- bookkeeping files).
CREATE TABLE SPED_IRACE (
    COD_ENT_REF VARCHAR(2) NOT NULL,
    NOME VARCHAR(60) NOT NULL,
    CONSTRAINT PK_SPED_IRACE PRIMARY KEY (COD_ENT_REF)
);
