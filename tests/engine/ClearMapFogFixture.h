// A test fixture of one rule layer with fog of war on a 10 x 8 clear map.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/engine/RulesFixture.h"

namespace fixture {

// Each test starts on a fresh battle of `Layer` with movement.pdt, loaded in the scratch folder
// `name`.
template <class Layer>
class CClearMapFogTest : public testing::Test {
protected:
    explicit CClearMapFogTest(std::string_view name) : m_name(name) {}

    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        // Tests call this again for a fresh battle: nothing of the last one may stay.
        m_battle.ResetBattle();
        m_battle.m_hidden.RemoveAll();
        const std::string row(10, ' ');
        return LoadBattle(m_battle, m_name, {row, row, row, row, row, row, row, row},
                          "movement.pdt");
    }

    CFogBattle<Layer> m_battle;

private:
    std::string m_name;
};

}  // namespace fixture
