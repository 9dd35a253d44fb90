-- The bank/cash accounts the movements belong to (CONTAS: the account's accounting code,
-- digits of PLANOCONTAS.CONTAS; DEPTO: the finance department of its bank line) and the
-- settlement types whose write-offs become postings (TIPOBAIXA: the accounts of the
-- write-off's credit and debit lines). Both belong to the finance module; they are created
-- only where that module has not created them already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONTAS')) THEN
        EXECUTE STATEMENT 'CREATE TABLE CONTAS (
            CONTA INTEGER NOT NULL,
            A_NOME VARCHAR(60),
            CONTAS VARCHAR(20),
            DEPTO INTEGER,
            CONSTRAINT PK_CONTAS PRIMARY KEY (CONTA))';
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TIPOBAIXA')) THEN
        EXECUTE STATEMENT 'CREATE TABLE TIPOBAIXA (
            TIPODOC VARCHAR(30) NOT NULL,
            CONTACREDITO VARCHAR(20),
            CONTADEBITO VARCHAR(20),
            CONSTRAINT PK_TIPOBAIXA PRIMARY KEY (TIPODOC))';
    IF (NOT EXISTS(SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_MOVIMEN_DATA2')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IDX_MOVIMEN_DATA2 ON MOVIMEN (DATA2)';
    IF (NOT EXISTS(SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CPR2_DATABAIXA')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IDX_CPR2_DATABAIXA ON CPR2 (DATABAIXA)';
END^
SET TERM ; ^
