-- The municipalities of the national statistics office (code of 7 digits) and the states,
-- searched from the company's "IBGE" field. They belong to the suite's shared register, which
-- loads the municipalities; they are created only where the suite has not created them.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADUF')) THEN
        EXECUTE STATEMENT 'CREATE TABLE CADUF (
            UFCOD INTEGER NOT NULL,
            UFSIGLA CHAR(2) NOT NULL,
            CONSTRAINT PK_CADUF PRIMARY KEY (UFCOD))';
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADMUN')) THEN
        EXECUTE STATEMENT 'CREATE TABLE CADMUN (
            MUNCOD VARCHAR(7) NOT NULL,
            MUNNOMEX VARCHAR(60) NOT NULL,
            UFCOD INTEGER NOT NULL,
            CONSTRAINT PK_CADMUN PRIMARY KEY (MUNCOD))';
END^
SET TERM ; ^
