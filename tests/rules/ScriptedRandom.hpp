#pragma once

#include "rules/Random.hpp"

#include <deque>
#include <vector>

// A random source that answers from a script and records every range asked
// for; once the script runs out it answers 0.
class ScriptedRandom : public rules::Random {
public:
    explicit ScriptedRandom(std::vector<int> answers = {}) : Random(0), answers_(answers.begin(), answers.end()) {}

    int next(int n) override
    {
        ranges.push_back(n);
        if (answers_.empty()) {
            return 0;
        }
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    // Every n passed to next, in order.
    std::vector<int> ranges;

private:
    std::deque<int> answers_;
};
