-- The week (its start, in milliseconds) that this_week_kill_count counts in:
-- a count of an earlier week reads as 0. Counts stored before are of an
-- unknown week and so start over.
ALTER TABLE skeletons ADD COLUMN kill_week_start BIGINT NOT NULL DEFAULT 0;

-- One index per ranking, in its order: value, then level (experience for the
-- level ranking), then id.
CREATE INDEX skeletons_by_weekly_kills ON skeletons (kill_week_start, this_week_kill_count DESC, level DESC, id);
CREATE INDEX skeletons_by_level ON skeletons (level DESC, exp DESC, id);
CREATE INDEX skeletons_by_level_and_id ON skeletons (level DESC, id);
CREATE INDEX skeletons_by_kills ON skeletons (kill_count DESC, level DESC, id);
CREATE INDEX skeletons_by_deaths ON skeletons (death_count DESC, level DESC, id);
