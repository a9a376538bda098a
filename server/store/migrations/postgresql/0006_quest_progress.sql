-- What a skeleton did towards each daily quest type, as the server credited
-- it: recorded counts it all, used the part already paid out by quest
-- rewards. The quests themselves live on the device.
CREATE TABLE quest_progress (
    skeleton_id BIGINT NOT NULL REFERENCES skeletons (id),
    quest_type TEXT NOT NULL,
    recorded BIGINT NOT NULL DEFAULT 0,
    used BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (skeleton_id, quest_type)
);

-- One row per quest reward paid: the key on the progress it used up makes
-- each stretch of progress pay once, whichever server process or resend
-- takes the claim.
CREATE TABLE quest_claims (
    skeleton_id BIGINT NOT NULL REFERENCES skeletons (id),
    quest_type TEXT NOT NULL,
    used_from BIGINT NOT NULL,
    amount BIGINT NOT NULL,
    reward_gold BIGINT NOT NULL,
    claimed_at BIGINT NOT NULL,
    PRIMARY KEY (skeleton_id, quest_type, used_from)
);
