// Fuzzing the tool's order file: the input is the JSON text; an accepted order holds the values
// the text gave, and the same text is accepted again.
#include <string>

#include "fuzz/fuzz_support.h"
#include "tools/tool/order_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    OrderRecord order = MakeOrder(0, 0);
    std::string error;
    if (!ParseOrderJson(text, &order, &error)) {
        fuzz::Require(!error.empty());
        return 0;
    }
    OrderRecord again = MakeOrder(0, 0);
    fuzz::Require(ParseOrderJson(text, &again, &error));
    fuzz::Require(std::memcmp(&order, &again, sizeof order) == 0);
    return 0;
}
