-- One row per store purchase credited: the key on the store's transaction
-- makes the credit exactly-once, whichever server process or resend takes it.
CREATE TABLE crystal_purchases (
    store TEXT NOT NULL,
    transaction_id TEXT NOT NULL,
    skeleton_id BIGINT NOT NULL REFERENCES skeletons (id),
    product_id TEXT NOT NULL,
    crystal INTEGER NOT NULL,
    purchased_at BIGINT NOT NULL,
    PRIMARY KEY (store, transaction_id)
);
