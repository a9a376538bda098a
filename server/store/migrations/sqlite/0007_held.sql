-- This version is held for a change made on another branch at the same
-- time; the merge replaces this file with that change.
SELECT 1;
