// CSituationWindow: the campaign as it is played: every path from the first situation, with a
// marker where a path comes back to a situation it has passed.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/Window.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeControl.h"

class CCampaignData;
class CSituation;

class CSituationWindow : public platform::Window {
public:
    // The tree stops growing at this many items and says so in a last top-level child.
    static constexpr std::size_t kItemLimit = 20000;

    // Borrows the campaign; no window yet.
    explicit CSituationWindow(const CCampaignData& campaign);
    ~CSituationWindow() override;

    // Makes the window over `rect` (screen coordinates) owned by `owner` when it does not exist,
    // then rebuilds the tree.
    void Open(platform::Window& owner, const platform::Rect& rect);
    // Rebuilds the tree from the campaign as it is now.
    void Rebuild();

    platform::TreeControl& GetTree() { return m_tree; }

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(platform::Size client) override;

private:
    const CCampaignData& m_campaign;
    platform::TreeControl m_tree;
    std::unique_ptr<platform::ImageList> m_images;
};
