#pragma once

#include <functional>

// An in-level result request; nothing in the game makes one yet.
class InLevelParams {
public:
    InLevelParams(bool isSuccess, int earnedCoin, std::function<void()> onCompleted)
        : IsSuccess(isSuccess), EarnedCoin(earnedCoin), OnCompleted(std::move(onCompleted)) {}

    bool IsSuccess;
    int EarnedCoin;
    std::function<void()> OnCompleted;
};
