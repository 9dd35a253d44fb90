-- Apportionment table: for an account of the chart, how its values are spread over cost
-- centres (one row per centre, with the rate and the driver behind it). Stored and edited only;
-- no calculation splits a value by it.
CREATE TABLE RATEIO (
    SEQUENCIA INTEGER NOT NULL,
    CODIGOCONTABIL INTEGER,
    CUSTOS INTEGER NOT NULL,
    DEPTO INTEGER NOT NULL,
    TAXA DOUBLE PRECISION,
    TIPO VARCHAR(20),  -- the longest driver, "Nº de Funcionários", has 18 characters
    USER1 INTEGER,
    DATAUSER1 TIMESTAMP,
    USER2 INTEGER,
    DATAUSER2 TIMESTAMP,
    CONSTRAINT PK_RATEIO PRIMARY KEY (SEQUENCIA)
);
CREATE INDEX IDX_RATEIO_CODIGOCONTABIL ON RATEIO (CODIGOCONTABIL);
CREATE GENERATOR GEN_RATEIO;

SET TERM ^ ;

CREATE TRIGGER RATEIO_BI FOR RATEIO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.SEQUENCIA IS NULL) THEN
        NEW.SEQUENCIA = GEN_ID(GEN_RATEIO, 1);
END^

SET TERM ; ^
