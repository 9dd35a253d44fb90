-- The suppliers and customers register the finance titles point at (CPR1.CLIFOR and
-- MOVIMEN.CODPORTADOR), with the accounting codes of each: CONTABILX for a customer,
-- CONTABILX1 for a supplier, CONTAADIANTAMENTO for advances; CONTABIL_IMPORT "N" keeps the
-- register out of the accounting import. CPR2.CONTABAIXA is the account a parcel was settled
-- from. Both belong to the finance module; they are created only where that module has not
-- created them already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADASTRO')) THEN
        EXECUTE STATEMENT 'CREATE TABLE CADASTRO (
            FORNECEDOR INTEGER NOT NULL,
            NOME VARCHAR(60),
            CGC VARCHAR(18),
            CONTABILX VARCHAR(20),
            CONTABILX1 VARCHAR(20),
            CONTAADIANTAMENTO VARCHAR(20),
            CONTABIL_IMPORT CHAR(1),
            CONSTRAINT PK_CADASTRO PRIMARY KEY (FORNECEDOR))';
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'CPR2' AND RDB$FIELD_NAME = 'CONTABAIXA')) THEN
        EXECUTE STATEMENT 'ALTER TABLE CPR2 ADD CONTABAIXA INTEGER';
END^
SET TERM ; ^
