// A started headless application in the game folder, with campaigns written as text and the
// campaign tree read back as rows that can be compared.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_editor/CampaignData.h"
#include "campaign_editor/CampaignFrame.h"
#include "campaign_editor/TreeItemData.h"
#include "engine/GameInfo.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/testing/DialogDriver.h"

// A branch as the file holds it: side 0 choices A1.., side 1 choices B1.., the given payoffs
// row by row, every follow-up `target` (the branch itself when empty).
inline std::string BranchText(const std::string& name, int rows, int columns,
                              const std::vector<int>& payoffs, std::string target = "") {
    if (target.empty()) {
        target = name;
    }
    std::string text = "Branch: " + name + " About " + name + "\n    map.bmp\n    \n\n";
    for (int c = 0; c < columns; ++c) {
        text += "American: A" + std::to_string(c + 1) + "\n    map.bmp\n    \n\n";
    }
    for (int r = 0; r < rows; ++r) {
        text += "British: B" + std::to_string(r + 1) + "\n    map.bmp\n    \n\n";
    }
    text += "Outcome:\n";
    for (int payoff : payoffs) {
        text += "s.scn/ " + std::to_string(payoff);
        for (int result = 0; result < 5; ++result) {
            text += " " + target;
        }
        text += "\n    \n\n    \n\n";
    }
    return text;
}

inline const std::string kCampaignHeader = "CampaignData: Title\n    map.bmp\n    \n\n";

inline std::string TerminalText(const std::string& name) {
    return "Terminal: " + name + " The end\n    map.bmp\n    \n\n";
}

class CampaignEditorTest : public testing::Test {
protected:
    void SetUp() override {
        m_old = std::filesystem::current_path();
#ifdef SUITE_DATA_DIR
        std::filesystem::current_path(SUITE_DATA_DIR);
#endif
        FillGameValues(kThisGameIndex);
        std::string error;
        ASSERT_TRUE(m_app.Start(
            std::make_unique<platform::HeadlessBackend>(platform::Size{800, 600}), &error))
            << error;
    }
    void TearDown() override {
        m_frame.reset();
        std::filesystem::current_path(m_old);
        FillGameValues(kThisGameIndex);
    }

    // A frame that opens nothing at its first paint.
    CCampaignFrame& MakeFrame(const std::string& commandLineFile = "") {
        m_frame = std::make_unique<CCampaignFrame>(CText(commandLineFile));
        EXPECT_TRUE(m_frame->Make("Tessaline Campaign Editor", {0, 0, 780, 560}));
        m_app.SetMainWindow(m_frame.get());
        return *m_frame;
    }
    // Reads the campaign into the frame as an opened file would be.
    bool Load(const std::string& text) {
        std::istringstream in(text);
        return m_frame->ReadFile(in);
    }

    // Every item below the root, depth first: depth, text, image, bold and the record.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        std::vector<std::pair<const platform::TreeItem*, int>> pending;
        const auto& roots = m_frame->GetTree().GetRoots();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            pending.push_back({it->get(), 0});
        }
        while (!pending.empty()) {
            auto [item, depth] = pending.back();
            pending.pop_back();
            std::ostringstream row;
            row << depth << " " << item->GetText() << " [" << item->GetImage()
                << (item->IsBold() ? " bold" : "") << "]";
            if (const CTreeItemData* record = m_frame->GetRecord(item)) {
                row << " {" << record->m_kind << " " << record->m_situation << " "
                    << record->m_choice << " " << record->m_outcome << " " << record->m_index << " "
                    << record->m_side << " " << record->m_weight << "}";
            }
            rows.push_back(row.str());
            const auto& children = item->GetChildren();
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                pending.push_back({it->get(), depth + 1});
            }
        }
        return rows;
    }
    // The tree as the commands left it equals a tree built afresh, and every record is one of
    // an item.
    void ExpectRepairedEqualsFresh() {
        const std::vector<std::string> repaired = Rows();
        const std::size_t records = m_frame->GetRecordCount();
        m_frame->RebuildTree();
        EXPECT_EQ(repaired, Rows());
        EXPECT_EQ(records, m_frame->GetRecordCount());
    }
    // The item at a path of child places from the root.
    platform::TreeItem* ItemAt(std::initializer_list<int> places) {
        platform::TreeItem* item = m_frame->GetTree().GetRoots().front().get();
        for (int place : places) {
            item = item->GetChildren().at(place).get();
        }
        return item;
    }
    void Select(std::initializer_list<int> places) {
        m_frame->GetTree().SelectItem(ItemAt(places));
    }
    bool Enabled(int command) {
        platform::CommandState state;
        state.id = command;
        m_frame->UpdateCommand(state);
        return state.enabled;
    }

    platform::Application m_app;
    std::unique_ptr<CCampaignFrame> m_frame;
    std::filesystem::path m_old;
};
