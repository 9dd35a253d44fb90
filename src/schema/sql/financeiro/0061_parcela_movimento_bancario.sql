-- CPR2.LANCAMENTO: the bank movement (MOVIMEN.NUMERO) that settled a parcel, which the ledger's
-- spreadsheet looks up both ways. It belongs to the finance module; created only where that
-- module has not created it already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'CPR2' AND RDB$FIELD_NAME = 'LANCAMENTO')) THEN
        EXECUTE STATEMENT 'ALTER TABLE CPR2 ADD LANCAMENTO INTEGER';
    IF (NOT EXISTS(SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_CPR2_LANCAMENTO')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IDX_CPR2_LANCAMENTO ON CPR2 (LANCAMENTO)';
END^
SET TERM ; ^
