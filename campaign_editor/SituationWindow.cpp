#include "campaign_editor/SituationWindow.h"

#include <algorithm>
#include <vector>

#include "campaign_editor/BranchSituation.h"
#include "campaign_editor/CampaignData.h"
#include "campaign_editor/CampaignEditorResources.h"
#include "campaign_editor/CampaignIcons.h"
#include "campaign_editor/CampaignLabels.h"

namespace {

// One situation on a path: the path from the root is the chain of parents.
struct PathNode {
    const CSituation* situation;
    int parent;  // index into the nodes, -1 at the root
};

// A situation still to be shown under an item, with the path that leads to it.
struct Work {
    platform::TreeItem* parent;
    const CSituation* situation;
    int path;  // the last node of the path, -1 for the empty path
};

bool OnPath(const std::vector<PathNode>& nodes, int path, const CSituation* situation) {
    for (int at = path; at >= 0; at = nodes[at].parent) {
        if (nodes[at].situation == situation) {
            return true;
        }
    }
    return false;
}

// The distinct follow-ups of a branch in the order they first appear: rows, columns, results.
std::vector<const CSituation*> FollowUps(const CBranchSituation& branch) {
    std::vector<const CSituation*> targets;
    for (int row = 0; row < branch.GetRows(); ++row) {
        for (int column = 0; column < branch.GetColumns(); ++column) {
            for (const CSituation* target : branch.GetOutcome(row, column)->m_targets) {
                if (target && std::find(targets.begin(), targets.end(), target) == targets.end()) {
                    targets.push_back(target);
                }
            }
        }
    }
    return targets;
}

}  // namespace

CSituationWindow::CSituationWindow(const CCampaignData& campaign) : m_campaign(campaign) {}

CSituationWindow::~CSituationWindow() {
    Destroy();
}

void CSituationWindow::Open(platform::Window& owner, const platform::Rect& rect) {
    if (!IsCreated()) {
        Create({"Situation Window", rect,
                platform::kStyleVisible | platform::kStyleCaption | platform::kStyleCloseBox |
                    platform::kStyleFrame,
                &owner});
    }
    Show(true);
    Rebuild();
}

bool CSituationWindow::OnCreate() {
    m_images = LoadCampaignIcons();
    if (!m_tree.CreateControl(*this, kCampaignTreeId, GetClientRect(), "",
                              platform::kControlVScroll | platform::kControlHScroll)) {
        return false;
    }
    m_tree.SetImageList(m_images.get());
    return true;
}

void CSituationWindow::OnDestroy() {
    m_tree.SetImageList(nullptr);
    m_images.reset();
}

void CSituationWindow::OnSize(platform::Size client) {
    if (m_tree.IsCreated()) {
        m_tree.Move({0, 0, client.width, client.height});
    }
}

void CSituationWindow::Rebuild() {
    // The root: the campaign's title.
    m_tree.DeleteAllItems();
    platform::TreeItem* root = m_tree.InsertItem(nullptr, m_campaign.m_title.str());
    m_tree.SetItemBold(root, true);
    m_tree.SelectItem(root);

    // Every path from the first situation, depth first through a work stack, children pushed
    // in reverse so that they come out in order.
    platform::TreeItem* loopParent = nullptr;  // where the latest loop marker went
    std::vector<PathNode> nodes;
    std::vector<Work> work;
    if (const CSituation* first = m_campaign.m_situations.GetFirst()) {
        work.push_back({root, first, -1});
    }
    bool truncated = false;
    while (!work.empty()) {
        if (m_tree.GetCount() >= kItemLimit) {
            truncated = true;
            break;
        }
        const Work next = work.back();
        work.pop_back();
        if (OnPath(nodes, next.path, next.situation)) {
            // Loop-closing targets one after another under one parent share a marker.
            if (loopParent != next.parent) {
                m_tree.InsertItem(next.parent, "*** LOOP ***", 0, kIconLoop);
                loopParent = next.parent;
            }
            continue;
        }
        platform::TreeItem* item =
            m_tree.InsertItem(next.parent, SituationLabel(*next.situation), 0,
                              next.situation->IsTerminal() ? kIconTerminal : kIconBranch);
        const auto* branch = dynamic_cast<const CBranchSituation*>(next.situation);
        if (!branch) {
            continue;
        }
        nodes.push_back({next.situation, next.path});
        const int path = static_cast<int>(nodes.size()) - 1;
        const std::vector<const CSituation*> targets = FollowUps(*branch);
        for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
            work.push_back({item, *target, path});
        }
    }
    if (truncated) {
        m_tree.InsertItem(root, "*** TRUNCATED ***", 0, kIconLoop);
    }
    // The root open and selected.
    m_tree.Expand(root, true);
    m_tree.SelectItem(root);
}
