#pragma once

#include "marrowick/node/Skeleton.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/node/GaugeBar.hpp"

#include "rules/MemberRecord.hpp"

#include <memory>

// A hired mercenary: a skeleton that fights beside the player on its own, with
// a name and level label in the lobby, a name and HP label in battle, the
// strength of its record and a decision tick that attacks, approaches, backs
// away, rolls and now and then uses its one skill. Its deaths and revivals
// report to nobody. The tick runs for the node's whole life.
class Member : public Skeleton {
public:
    // Seconds between two decisions.
    static constexpr double TICK_SECOND = 0.5;
    // Closer than this (px) to its nearest enemy it backs away; farther than ROLL_DISTANCE it also rolls.
    static constexpr double BACK_OFF_DISTANCE = 100;
    static constexpr double ROLL_DISTANCE = 300;
    // One decision in this many, with enemies about, goes to the skill.
    static constexpr int SKILL_CHANCE = 10;
    static constexpr double INFO_SCALE = 1.5;

    // Builds the figure with its labels (written once, here) and starts its decisions; the caller
    // dresses it, captures it, appends it and calls appear.
    explicit Member(double x = 0, double y = 0, rules::MemberRecord memberData = {});

    // Attaches the mercenary; from here its labels have it as parentNode.
    void appendTo(const std::shared_ptr<corvaneengine::Node>& parent) override;
    // Bakes every part of every animation clip into one bitmap, so the dress it wears now stays.
    void capture();
    // Battle start: the levels of its record times its level, its passive skill if it has one, full
    // HP on its gauge, "Revival".
    void revivalMember();
    // The base run, then the labels turned to stay readable.
    void runLeft(bool isForce = false) override;
    void runRight(bool isForce = false) override;
    // The base change of HP, then the gauge shows it.
    void increaseHP(double inc) override;

    // The record it fights by; the battle rebinds it, by id, to what the game server answers.
    rules::MemberRecord memberData;
    // The lobby label "McMemberInfo" and the battle label "McMemberInfoIngame".
    std::shared_ptr<corvaneengine::Node> infoNode;
    std::shared_ptr<corvaneengine::Node> infoNodeInGame;
    // The battle label's HP gauge.
    std::shared_ptr<corvaneengine::GaugeBar> hpGaugeBar;

private:
    void decide_();
    // Stops and stands, without cutting a swing, roll or dash short (each ends through its own frames).
    void standIdle_();
    void turnLabels_(bool isLeft, bool isForce);
};
