-- When a skeleton's next battle can have started at the earliest (its last
-- load or saved battle), which bounds what that battle can claim; skeletons
-- already stored count from this migration on.
ALTER TABLE skeletons ADD COLUMN battle_started_at BIGINT NOT NULL DEFAULT 0;
UPDATE skeletons SET battle_started_at = CAST(EXTRACT(EPOCH FROM CURRENT_TIMESTAMP) * 1000 AS BIGINT);

-- The last count of touch ends the game reported for macro detection, and when (0: never).
ALTER TABLE skeletons ADD COLUMN macro_check_touchend_count BIGINT NOT NULL DEFAULT 0;
ALTER TABLE skeletons ADD COLUMN macro_checked_at BIGINT NOT NULL DEFAULT 0;
