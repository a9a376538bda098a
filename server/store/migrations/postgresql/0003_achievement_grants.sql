-- One row per achievement rewarded to a skeleton: the key makes the reward
-- exactly-once, whichever server process takes the claim.
CREATE TABLE achievement_grants (
    skeleton_id BIGINT NOT NULL REFERENCES skeletons (id),
    achievement_id TEXT NOT NULL,
    crystal INTEGER NOT NULL,
    granted_at BIGINT NOT NULL,
    PRIMARY KEY (skeleton_id, achievement_id)
);
