#include "corvaneengine/Life.hpp"

namespace corvaneengine {

struct Life::ClaimToken {
    explicit ClaimToken(std::weak_ptr<Cell> cell) : cell(std::move(cell)) {}
    ClaimToken(const ClaimToken&) = delete;
    ClaimToken& operator=(const ClaimToken&) = delete;
    ~ClaimToken()
    {
        const auto held = cell.lock(); // letting go of the owner below may destroy its Life
        if (!held) {
            return;
        }
        --held->claims;
        if (held->claims == 0) {
            const auto last = std::move(held->keep);
        }
    }
    std::weak_ptr<Cell> cell;
};

std::shared_ptr<void> Life::Watch::lock() const
{
    const auto cell = cell_.lock();
    if (!cell || !cell->owner) {
        return nullptr;
    }
    if (cell->share) {
        if (auto owned = cell->share(cell->owner)) {
            return owned;
        }
    }
    return std::shared_ptr<void>(std::shared_ptr<void>(), cell->owner);
}

Life::~Life() { end(); }

void Life::end()
{
    const auto held = cell_; // letting go of the owner below may destroy this Life
    held->owner = nullptr;
    const auto last = std::move(held->keep);
}

Life::Claim Life::claim() const
{
    ++cell_->claims;
    return std::make_shared<ClaimToken>(cell_);
}

bool Life::keepWhileClaimed(const std::shared_ptr<void>& owner)
{
    if (!owner || !cell_->owner || cell_->claims == 0) {
        return false;
    }
    cell_->keep = owner;
    return true;
}

} // namespace corvaneengine
