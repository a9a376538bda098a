-- The event codes an operator defines: a gift of gold and crystals, an
-- optional window of validity and an optional limit on the skeletons that use
-- it. Codes are matched exactly, case and all.
CREATE TABLE event_codes (
    code TEXT PRIMARY KEY,
    gold BIGINT NOT NULL,
    crystal BIGINT NOT NULL,
    starts_at BIGINT,
    ends_at BIGINT,
    use_limit BIGINT,
    use_count BIGINT NOT NULL,
    created_at BIGINT NOT NULL
);
-- One row per code a skeleton used: the key makes each use exactly-once,
-- whichever server process takes it.
CREATE TABLE event_code_uses (
    code TEXT NOT NULL REFERENCES event_codes (code),
    skeleton_id BIGINT NOT NULL REFERENCES skeletons (id),
    used_at BIGINT NOT NULL,
    PRIMARY KEY (code, skeleton_id)
);
