-- Skeletons, their costume items and mercenaries.
CREATE TABLE skeletons (
    id INTEGER PRIMARY KEY,
    secure_key TEXT NOT NULL,
    name TEXT NOT NULL,
    name_language TEXT NOT NULL,
    level INTEGER NOT NULL,
    exp BIGINT NOT NULL,
    level_point INTEGER NOT NULL,
    gold BIGINT NOT NULL,
    crystal BIGINT NOT NULL,
    attack_level INTEGER NOT NULL,
    defence_level INTEGER NOT NULL,
    hp_level INTEGER NOT NULL,
    skin_head INTEGER NOT NULL,
    skin_body INTEGER NOT NULL,
    skin_weapon INTEGER NOT NULL,
    skin_shield INTEGER NOT NULL,
    skill_levels TEXT NOT NULL,
    member_slot_count INTEGER NOT NULL,
    title_type TEXT,
    title_key INTEGER NOT NULL,
    kill_count BIGINT NOT NULL,
    death_count BIGINT NOT NULL,
    this_week_kill_count BIGINT NOT NULL,
    total_gold_amount BIGINT NOT NULL,
    total_crystal_amount BIGINT NOT NULL,
    buy_member_count INTEGER NOT NULL,
    remove_member_count INTEGER NOT NULL,
    done_achievements TEXT NOT NULL,
    velune_user_id TEXT,
    push_key TEXT,
    os_name TEXT NOT NULL,
    language TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    updated_at BIGINT NOT NULL
);
CREATE INDEX skeletons_by_velune_user ON skeletons (velune_user_id, id);

CREATE TABLE skin_items (
    skeleton_id BIGINT NOT NULL REFERENCES skeletons (id),
    type TEXT NOT NULL,
    item_key INTEGER NOT NULL,
    level INTEGER NOT NULL,
    seq BIGINT NOT NULL,
    PRIMARY KEY (skeleton_id, type, item_key)
);

CREATE TABLE members (
    id INTEGER PRIMARY KEY,
    skeleton_id BIGINT NOT NULL REFERENCES skeletons (id),
    name TEXT NOT NULL,
    name_language TEXT NOT NULL,
    exp BIGINT NOT NULL,
    level INTEGER NOT NULL,
    attack_level_per_level INTEGER NOT NULL,
    defence_level_per_level INTEGER NOT NULL,
    hp_level_per_level INTEGER NOT NULL,
    kill_count BIGINT NOT NULL,
    skin_head INTEGER NOT NULL,
    skin_body INTEGER NOT NULL,
    skin_weapon INTEGER NOT NULL,
    skin_shield INTEGER NOT NULL,
    skill_type TEXT NOT NULL,
    skill_key INTEGER NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE INDEX members_by_skeleton ON members (skeleton_id, id);

-- The account network.
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    username TEXT NOT NULL,
    username_key TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    email TEXT NOT NULL,
    nickname TEXT NOT NULL,
    language TEXT NOT NULL,
    created_at BIGINT NOT NULL
);

CREATE TABLE access_tokens (
    token_hash TEXT PRIMARY KEY,
    user_id BIGINT NOT NULL REFERENCES users (id),
    client_id TEXT NOT NULL,
    expires_at BIGINT NOT NULL
);
CREATE INDEX access_tokens_by_expiry ON access_tokens (expires_at);

CREATE TABLE sign_in_failures (
    id INTEGER PRIMARY KEY,
    subject TEXT NOT NULL,
    at_ms BIGINT NOT NULL
);
CREATE INDEX sign_in_failures_by_subject ON sign_in_failures (subject, at_ms);

CREATE TABLE news (
    id INTEGER PRIMARY KEY,
    app_id TEXT NOT NULL,
    language TEXT NOT NULL,
    title TEXT NOT NULL,
    body TEXT NOT NULL,
    published_at BIGINT NOT NULL
);
CREATE INDEX news_by_app ON news (app_id, id);

CREATE TABLE banners (
    app_id TEXT NOT NULL,
    platform TEXT NOT NULL,
    language TEXT NOT NULL,
    src TEXT NOT NULL,
    href TEXT NOT NULL,
    PRIMARY KEY (app_id, platform, language)
);
