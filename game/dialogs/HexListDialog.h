// CHexListDialog: a list of lines that each name a hex; choosing one reports the hex to the
// frame while the dialog stays open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/HexLocation.h"
#include "game/dialogs/PickListDialog.h"

// One line of such a list and the hex it names.
struct CHexListLine {
    std::string m_text;
    CHexLocation m_hex;
};

// The lines are built afresh at every opening, by the line source when one is set, else by the
// subclass. Placed at three quarters of the parent.
class CHexListDialog : public CPickListDialog {
public:
    using LineSource = std::function<std::vector<CHexListLine>()>;

    // The callback is owned (none reports nothing); the parent is borrowed.
    CHexListDialog(std::string templateName, platform::Window* parent,
                   std::unique_ptr<CMemberCallback> onSelect);

    // Replaces the lines the subclass would build.
    void SetLineSource(LineSource source) { m_source = std::move(source); }
    // The hex of the line chosen last, or none.
    CHexLocation GetSelectedHex() const { return m_selected; }
    // The hexes of the lines, in line order, as the last opening built them.
    const std::vector<CHexListLine>& GetLines() const { return m_lines; }

    // Registers a hex list's template in the house style: the heading above list 101, OK and
    // Help below it. With `tabStops` the tabs of the lines align in columns.
    static void RegisterListTemplate(const char* name, const char* caption, int width,
                                     const char* heading, bool tabStops);
    // "\t(cc, rr)": a tab, then the column and the row in two places each.
    static std::string HexColumnText(int column, int row);

protected:
    // The lines of this dialog's own kind.
    virtual std::vector<CHexListLine> BuildLines() const = 0;

    bool OnInitDialog() override;
    bool TakeLine(std::size_t line) override;

private:
    LineSource m_source;
    std::vector<CHexListLine> m_lines;
    CHexLocation m_selected;
};
