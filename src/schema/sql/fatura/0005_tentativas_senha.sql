-- Wrong passwords typed for a user since the last good login. Kept per user in the table, so
-- closing the login window or starting the program again does not reset the count, and the
-- misses typed against one code never count against another. A good login sets it back to 0;
-- the block after the tenth miss sets it back to 0 too, so an unblocked user starts afresh.
-- Sibling modules neither read nor write it.

ALTER TABLE USUARIOS ADD TENTATIVAS_SENHA SMALLINT DEFAULT 0;
