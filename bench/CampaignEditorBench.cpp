// The campaign editor's trees against a bare tree control given the same texts: the campaign
// tree of 100 branches of 5 x 5 choices (about 16,000 items) built by RebuildTree, and the
// branching window of ladders of 10 to 25 branches (every path, up to its 20,000 items). Each
// run reports both processor times and their ratio; the bare appends are the floor.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/HeadlessApp.h"
#include "campaign_editor/CampaignData.h"
#include "campaign_editor/CampaignFrame.h"
#include "campaign_editor/SituationWindow.h"
#include "platform/ui/TreeControl.h"

namespace {

const std::string kHeader = "CampaignData: Ladder\n    map.bmp\n    \n\n";

void Choice(std::ostringstream& out, const char* side, int place) {
    out << side << ": C" << place << "\n    map.bmp\n    \n\n";
}

// Branch `name` with `size` choices a side; every outcome's results lead to the targets in turn.
std::string Branch(const std::string& name, int size, const std::vector<std::string>& targets) {
    std::ostringstream out;
    out << "Branch: " << name << " About " << name << "\n    map.bmp\n    \n\n";
    for (int c = 0; c < size; ++c) {
        Choice(out, "American", c + 1);
    }
    for (int r = 0; r < size; ++r) {
        Choice(out, "British", r + 1);
    }
    out << "Outcome:\n";
    for (int cell = 0; cell < size * size; ++cell) {
        out << "s" << cell % 7 << ".scn/ " << (cell * 37) % 11 - 5;
        for (std::size_t result = 0; result < 5; ++result) {
            out << " " << targets[result % targets.size()];
        }
        out << "\n    \n\n    \n\n";
    }
    return out.str();
}

std::string Terminal(const std::string& name) {
    std::ostringstream out;
    out << "Terminal: " << name << " The end\n    map.bmp\n    \n\n";
    return out.str();
}

std::string Name(const char* prefix, int number) {
    std::ostringstream out;
    out << prefix << number;
    return out.str();
}

// 100 branches of 5 x 5, each leading to the next and to the end.
std::string WideCampaign() {
    std::ostringstream out;
    out << kHeader;
    for (int k = 0; k < 100; ++k) {
        out << Branch(Name("B", k), 5, {Name("B", k + 1), "END"});
    }
    out << Terminal("B100") << Terminal("END");
    return out.str();
}

// Branch k leads to k + 1 and k + 2: the paths double with every rung.
std::string Ladder(int rungs) {
    std::ostringstream out;
    out << kHeader;
    for (int k = 0; k < rungs; ++k) {
        out << Branch(Name("R", k), 1, {Name("R", k + 1), Name("R", k + 2), Name("R", k)});
    }
    out << Terminal(Name("R", rungs)) << Terminal(Name("R", rungs + 1));
    return out.str();
}

void Read(CCampaignData& campaign, const std::string& text) {
    std::istringstream in(text);
    if (!campaign.Read(in)) {
        std::abort();
    }
}

// The items of a tree with their parents' places, in insertion order.
struct Row {
    int parent;  // index of the parent row, -1 at the top
    std::string text;
    int image;
};

void Collect(const platform::TreeItem& item, int parent, std::vector<Row>& rows) {
    rows.push_back({parent, item.GetText(), item.GetImage()});
    const int self = static_cast<int>(rows.size()) - 1;
    for (const auto& child : item.GetChildren()) {
        Collect(*child, self, rows);
    }
}

std::vector<Row> Rows(const platform::TreeControl& tree) {
    std::vector<Row> rows;
    for (const auto& root : tree.GetRoots()) {
        Collect(*root, -1, rows);
    }
    return rows;
}

// The bare tree emptied and given the same texts and images again, as a rebuild empties and
// fills its tree; answers the seconds it took.
double AppendPlainly(platform::TreeControl& tree, const std::vector<Row>& rows) {
    const double start = bench::ThreadSeconds();
    tree.DeleteAllItems();
    std::vector<platform::TreeItem*> items;
    items.reserve(rows.size());
    for (const Row& row : rows) {
        platform::TreeItem* parent =
            row.parent < 0 ? nullptr : items[static_cast<std::size_t>(row.parent)];
        items.push_back(tree.InsertItem(parent, row.text, 0, row.image));
    }
    benchmark::DoNotOptimize(tree.GetCount());
    return bench::ThreadSeconds() - start;
}

void Report(benchmark::State& state, double tree, double bare, std::size_t items) {
    const double runs = static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(items);
    state.counters["tree_ms"] = 1000 * tree / runs;
    state.counters["bare_ms"] = 1000 * bare / runs;
    state.counters["tree_ns_per_item"] = 1e9 * tree / runs / static_cast<double>(items);
    state.counters["bare_ns_per_item"] = 1e9 * bare / runs / static_cast<double>(items);
    state.counters["tree_over_bare"] = bare > 0 ? tree / bare : 0;
}

// Times `rebuild`, which fills `tree` anew, against a bare tree given the same lines at each
// run, and reports both.
template <class Rebuild>
void TimeAgainstBareTree(benchmark::State& state, const platform::TreeControl& tree,
                         Rebuild rebuild) {
    const std::vector<Row> rows = Rows(tree);
    platform::TreeControl bareTree;
    AppendPlainly(bareTree, rows);
    double rebuilt = 0;
    double bare = 0;
    for (auto _ : state) {
        const double start = bench::ThreadSeconds();
        rebuild();
        rebuilt += bench::ThreadSeconds() - start;
        bare += AppendPlainly(bareTree, rows);
    }
    Report(state, rebuilt, bare, rows.size());
}

void BM_RebuildTreeAgainstBareTree(benchmark::State& state) {
    bench::HeadlessApp();
    CCampaignFrame frame{CText()};
    if (!frame.Make("Tessaline Campaign Editor", {0, 0, 800, 600})) {
        std::abort();
    }
    Read(frame.GetCampaign(), WideCampaign());
    frame.RebuildTree();
    TimeAgainstBareTree(state, frame.GetTree(), [&frame] { frame.RebuildTree(); });
    frame.Destroy();
}
BENCHMARK(BM_RebuildTreeAgainstBareTree)->Unit(benchmark::kMillisecond);

void BM_BranchingWindowAgainstBareTree(benchmark::State& state) {
    CCampaignData campaign;
    Read(campaign, Ladder(static_cast<int>(state.range(0))));
    CSituationWindow window(campaign);
    window.Rebuild();
    TimeAgainstBareTree(state, window.GetTree(), [&window] { window.Rebuild(); });
}
BENCHMARK(BM_BranchingWindowAgainstBareTree)
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->Arg(25)
    ->Unit(benchmark::kMillisecond);

}  // namespace
