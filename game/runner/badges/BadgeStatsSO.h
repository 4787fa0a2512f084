#pragma once

#include <vector>

// Badge health by grade.
class BadgeStatsSO {
public:
    // Grades beyond the list use its last entry; a negative grade the first. 0 (with a warning)
    // when the list is empty.
    float GetMaxHealth(int grade) const;
    const std::vector<float>& MaxHealthByBadgeGrade() const { return _maxHealthByBadgeGrade; }
    void SetMaxHealthByBadgeGrade(std::vector<float> values) { _maxHealthByBadgeGrade = std::move(values); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_maxHealthByBadgeGrade", _maxHealthByBadgeGrade);
    }

private:
    std::vector<float> _maxHealthByBadgeGrade;
};
