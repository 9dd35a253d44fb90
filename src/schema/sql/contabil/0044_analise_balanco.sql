-- The table of balance-analysis ratios ("Analise de Balanço"): a number, its description, its
-- formula and its value, edited in a grid. It lives with the accounts it describes, so its
-- edits are committed on the accounting database.
CREATE TABLE ANALISEBALANCO (
    INDICE INTEGER NOT NULL,
    DESCRICAO VARCHAR(200),
    FORMULA VARCHAR(100),
    VALOR DOUBLE PRECISION,
    CONSTRAINT PK_ANALISEBALANCO PRIMARY KEY (INDICE)
);
CREATE SEQUENCE GEN_ANALISEBALANCO;

