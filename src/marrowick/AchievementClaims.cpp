/*
 * Turns reached achievement steps into server claims and merges the answers into the player's
 * record in memory. claimReached picks the steps, claim_ sends one request for each, and
 * applyAnswer decides whether the returned record replaces the current one. The set of claims in
 * flight links them: a step enters it before its request goes out and leaves it when the answer or
 * an error arrives. The outcome then selects an alert, a reward popup or silence.
 */
#include "marrowick/AchievementClaims.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/GameStore.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/RewardPopup.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <optional>

namespace {

constexpr const char* LOG_COMPONENT = "AchievementClaims";

void warn(const std::string& message) { corvaneengine::log::warn(LOG_COMPONENT, message); }

void alertUnknownError() { corvaneengine::Popup::create<Alert>(corvaneengine::CorvaneEngine::msg("UNKNOWN_ERROR")); }

// The popup's OK: the reward may have raised the measure of the crystal steps.
void claimCrystalSteps()
{
    // Checked again at the tap, since the record may have been dropped while the popup was open.
    if (Marrowick::playerSkeletonData) {
        Marrowick::unlockAchievement("BUY_CRYSTAL", Marrowick::playerSkeletonData->totalCrystalAmount);
    }
}

void showReward(const rules::Achievement& step, const std::string& title)
{
    RewardPopup::show(RewardPopup::crystalRewardFrame(step.crystal), title,
                      corvaneengine::CorvaneEngine::msg("ACHIEVEMENT_REWARD_DESCRIPTION", step.crystal),
                      claimCrystalSteps);
}

} // namespace

void AchievementClaims::claimReached(std::string_view type, std::int64_t measure)
{
    if (!Marrowick::playerSkeletonData) {
        return;
    }
    // Read once, so that the claims of this call are all bound to the same skeleton even if the
    // record changes later.
    const std::int64_t skeletonId = Marrowick::playerSkeletonData->id;
    for (const rules::Achievement& step : rules::Achievements::findReached(type, measure)) {
        const std::string id = step.id();
        // A repeat of a step on its way would be refused and show a false error.
        if (rules::Achievements::checkIsDone(*Marrowick::playerSkeletonData, id) || checkIsInFlight(skeletonId, id)) {
            continue;
        }
        claim_(step, skeletonId);
    }
}

bool AchievementClaims::checkIsInFlight(std::int64_t skeletonId, const std::string& achievementId)
{
    return inFlight_.contains({skeletonId, achievementId});
}

// Requests already sent are not cancelled. Their answers still run, and erasing an entry that is
// no longer in the set does nothing.
void AchievementClaims::reset() { inFlight_.clear(); }

void AchievementClaims::claim_(const rules::Achievement& step, std::int64_t skeletonId)
{
    using corvaneengine::CorvaneEngine;
    const std::string id = step.id();
    const std::string title = CorvaneEngine::msg(step.titleKey());
    // Entered before the request is made, so that a further call for the same step is skipped from
    // here on.
    inFlight_.emplace(skeletonId, id);

    // The answer may come after the figure is gone with its screen: held weakly.
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    // Both callbacks run this before anything else, so a refused or failed step can be claimed
    // again at the next call.
    const auto finish = [loading, skeletonId, id] {
        inFlight_.erase({skeletonId, id});
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
    };
    const corvaneengine::Store gameStore(GameStore::NAME);
    // The id sent comes from the store, while the answer is checked against skeletonId from the
    // record in memory. An answer for a different id ends as REFUSED.
    const nlohmann::json params = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                                   {"secureKey", gameStore.get(GameStore::SECURE_KEY)},
                                   {"achievementId", id},
                                   {"rewardCrystal", step.crystal}};
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + PATH, "POST", params,
        [finish] {
            finish();
            alertUnknownError();
        },
        [finish, step, skeletonId, id, title](const std::string& text) {
            finish();
            switch (applyAnswer(text, skeletonId, id)) {
            case Outcome::REFUSED:
                alertUnknownError();
                break;
            case Outcome::OTHER_SKELETON:
                // The reward went to a skeleton no longer shown.
                break;
            // In both cases the server granted the step, so the reward is shown even when the
            // answer's record was not needed.
            case Outcome::APPLIED:
            case Outcome::KEPT_NEWER:
                showReward(step, title);
                break;
            }
        });

    // Sent whatever the game server answers; the game service reports nothing back.
    if (Marrowick::checkIsGameServiceOn()) {
        CorvaneEngine::nativeBridge->unlockAchievement(Settings::gameServiceAchievementId(id));
    }
}

AchievementClaims::Outcome AchievementClaims::applyAnswer(std::string_view answerText, std::int64_t skeletonId,
                                                          const std::string& achievementId)
{
    try {
        // The last argument turns off parse exceptions: malformed text gives a discarded value,
        // handled just below. The catch at the end is for what else may throw.
        const nlohmann::json answer = nlohmann::json::parse(answerText.begin(), answerText.end(), nullptr, false);
        if (answer.is_discarded()) {
            warn("claim answer for " + achievementId + " is not JSON (" + std::to_string(answerText.size()) +
                 " bytes)");
            return Outcome::REFUSED;
        }
        // JSON null is an ordinary refusal and is not logged, unlike the malformed answers around
        // it.
        if (answer.is_null()) {
            return Outcome::REFUSED;
        }
        std::string fault;
        std::optional<rules::SkeletonRecord> record = rules::SkeletonRecord::parseStrict(answer, fault);
        if (!record) {
            warn("claim answer for " + achievementId + " is no skeleton record: " + fault);
            return Outcome::REFUSED;
        }
        // A valid record is not enough. It must belong to the claiming skeleton and list the step,
        // or it would overwrite the player's data without proving the grant.
        if (record->id != skeletonId || !rules::Achievements::checkIsDone(*record, achievementId)) {
            warn("claim answer for " + achievementId + " is not the claiming skeleton's record listing it");
            return Outcome::REFUSED;
        }
        std::optional<rules::SkeletonRecord>& current = Marrowick::playerSkeletonData;
        if (!current || current->id != skeletonId) {
            return Outcome::OTHER_SKELETON;
        }
        // Suppose steps A and B are claimed together and the server grants A, then B. If B's
        // answer comes first, its record lists both, and A's later answer, which lacks B, must not
        // replace it. If A's comes first, B is not yet listed and B's answer replaces the record.
        if (rules::Achievements::checkIsDone(*current, achievementId)) {
            return Outcome::KEPT_NEWER;
        }
        // Status points may have been spent on the device since the claim was sent.
        record->levelPoint = current->levelPoint;
        // current is a reference to the global record, so this assignment is what the rest of the
        // game sees.
        current = std::move(*record);
        return Outcome::APPLIED;
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, "claim answer for " + achievementId + " not read: " + e.what());
        return Outcome::REFUSED;
    }
}
