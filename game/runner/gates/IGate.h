#pragma once

// What passing an active gate does with its coefficient.
class IGate {
public:
    virtual ~IGate() = default;
    virtual void InvokeGateEffect(float effectCoef) = 0;
};
