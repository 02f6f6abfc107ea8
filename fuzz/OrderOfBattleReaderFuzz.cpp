// Feeds arbitrary bytes to the order-of-battle reader and walks every node by its path.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/OrderOfBattle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    COrderOfBattle oob;
    // What an input that does not read leaves behind is explored as well.
    (void)oob.Read(in);
    CUnitList list;
    oob.CollectOrganisations(list);
    oob.CollectUnits(list);
    for (const auto& node : list) {
        if (oob.FindByPath(oob.GetPath(node.m_item)) != node.m_item) {
            __builtin_trap();
        }
        std::ostringstream out;
        node.m_item->Write(out, 0);
    }
    return 0;
}
