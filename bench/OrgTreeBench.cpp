// The organisation tree against a bare tree control: filling about 5,000 nodes (the same items
// appended plainly, in one run, with the ratio reported), and 10,000 look-ups of units with and
// without the table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <vector>

#include "bench/GeneratedBattle.h"
#include "engine/OrderOfBattle.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/ui/TreeControl.h"

namespace {

// Two sides of 1,920 units in brigades: 4,998 nodes.
const COrderOfBattle& Forces() {
    // Built on the first call and never freed, so node addresses stay valid for every tree and
    // list that refers to them. Both benchmarks call this before their timed loops, which keeps
    // the parsing out of the figures.
    static COrderOfBattle* oob = [] {
        auto* made = new COrderOfBattle;
        std::istringstream in(bench::BrigadeOrderOfBattle(1920));
        if (!made->Read(in)) {
            std::abort();
        }
        return made;
    }();
    return *oob;
}

// What Fill makes, appended to a bare tree in the same order.
void AppendPlainly(platform::TreeControl& tree, platform::TreeItem* parent, const COobNode* first) {
    // Depth first: a node's item must exist before its children are added, since they take it as
    // their parent. A null first child ends the recursion.
    for (const COobNode* node = first; node != nullptr;
         node = CLinkedList<COobNode>::GetNext(node)) {
        platform::TreeItem* item =
            tree.InsertItem(parent, std::string_view(node->m_name),
                            static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(node)));
        AppendPlainly(tree, item, node->GetFirstChild());
    }
}

// Appends each node ahead of its descendants, without clearing `nodes` first.
void Collect(const COobNode* first, std::vector<const COobNode*>& nodes) {
    for (const COobNode* node = first; node != nullptr;
         node = CLinkedList<COobNode>::GetNext(node)) {
        nodes.push_back(node);
        Collect(node->GetFirstChild(), nodes);
    }
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_FillAgainstBareTree(benchmark::State& state) {
    const COrderOfBattle& oob = Forces();
    double fill = 0;
    double bare = 0;
    for (auto _ : state) {
        // The inner blocks destroy each tree before the next clock reading, so both figures
        // include tearing the tree down as well as filling it.
        const auto start = std::chrono::steady_clock::now();
        {
            COrgTreeCtrl tree("Organizations", &oob.GetTopLevel());
            tree.SetUnitsToo(true);
            // Making the table is inside the timed part, so its cost counts towards the ratio.
            tree.CreateIndex();
            tree.Fill();
            benchmark::DoNotOptimize(tree.GetCount());
        }
        const auto middle = std::chrono::steady_clock::now();
        {
            platform::TreeControl tree;
            // The nodes hang under a root item here too, inserted before the walk starts.
            AppendPlainly(tree, tree.InsertItem(nullptr, "Organizations"),
                          oob.GetTopLevel().GetFirst());
            benchmark::DoNotOptimize(tree.GetCount());
        }
        const auto end = std::chrono::steady_clock::now();
        fill += Seconds(middle - start);
        bare += Seconds(end - middle);
    }
    state.counters["fill_ms"] = 1000 * fill / static_cast<double>(state.iterations());
    state.counters["bare_ms"] = 1000 * bare / static_cast<double>(state.iterations());
    state.counters["fill_over_bare"] = bare > 0 ? fill / bare : 0;
}
BENCHMARK(BM_FillAgainstBareTree)->Unit(benchmark::kMillisecond);

// 10,000 look-ups spread over the whole order of battle, through the table and by searching the
// items, in one run.
void BM_FindUnitWithAndWithoutTable(benchmark::State& state) {
    const COrderOfBattle& oob = Forces();
    COrgTreeCtrl indexed("Organizations", &oob.GetTopLevel());
    COrgTreeCtrl plain("Organizations", &oob.GetTopLevel());
    for (COrgTreeCtrl* tree : {&indexed, &plain}) {
        tree->SetUnitsToo(true);
    }
    // The only difference between the two trees: `plain` gets no table, so its FindUnit has to
    // search the items.
    indexed.CreateIndex();
    indexed.Fill();
    plain.Fill();
    std::vector<const COobNode*> nodes;
    Collect(oob.GetTopLevel().GetFirst(), nodes);
    auto lookUps = [&](const COrgTreeCtrl& tree) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < 10000; ++i) {
            // The stride scatters successive look-ups instead of walking neighbours. With 4,998
            // nodes, i = 0, 1, 2 give indices 0, 2921 and 844; as 7919 is prime and shares no
            // factor with 4,998, every node comes up before one repeats.
            benchmark::DoNotOptimize(tree.FindUnit(nodes[(i * 7919) % nodes.size()]));
        }
        return Seconds(std::chrono::steady_clock::now() - start);
    };
    double withTable = 0;
    double withoutTable = 0;
    for (auto _ : state) {
        // Both trees are timed in each iteration with the same sequence of nodes, so a slow spell
        // of the machine tends to affect both sums.
        withTable += lookUps(indexed);
        withoutTable += lookUps(plain);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["table_ms"] = 1000 * withTable / n;
    state.counters["search_ms"] = 1000 * withoutTable / n;
    // The guard keeps a zero time from becoming a division by zero; the ratio is then reported as
    // 0.
    state.counters["search_over_table"] = withTable > 0 ? withoutTable / withTable : 0;
    state.counters["nodes"] = static_cast<double>(nodes.size());
}
BENCHMARK(BM_FindUnitWithAndWithoutTable)->Unit(benchmark::kMillisecond);

}  // namespace
