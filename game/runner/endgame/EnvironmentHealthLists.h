#pragma once

#include <vector>

// The end wall's block health per player tier: each value is the health of one row of three
// blocks.
struct EnvironmentHealthLists {
    static constexpr int kBlocksPerRow = 3;

    std::vector<int> firstEnvironmentHealthList;
    std::vector<int> secondEnvironmentHealthList;
    std::vector<int> thirdEnvironmentHealthList;
    std::vector<int> forthEnvironmentHealthList;
    // The four lists above in tier order, filled at creation.
    std::vector<std::vector<int>> environmentHealthLists;

    // Appends the four lists in tier order.
    void BuildEnvironmentLists();
    void Initialize() { BuildEnvironmentLists(); }
    // One value per block: every value of the tier's list three times in a row. A tier outside the
    // built lists uses the nearest one, with a warning; none built gives an empty list.
    std::vector<int> GetCurrentList(int playerTier) const;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("firstEnvironmentHealthList", firstEnvironmentHealthList);
        ar.Field("secondEnvironmentHealthList", secondEnvironmentHealthList);
        ar.Field("thirdEnvironmentHealthList", thirdEnvironmentHealthList);
        ar.Field("forthEnvironmentHealthList", forthEnvironmentHealthList);
        ar.Field("environmentHealthLists", environmentHealthLists);
    }
};
