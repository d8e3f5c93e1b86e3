#include "src/common/activity/shared/InflectionFunctor.h"

#include <cstdint>
#include <sstream>

namespace game {

namespace {

const int kLastThousand = 4000;
const int kLastUnit = 99;

} // namespace

std::string InflectionFunctor::CreateSimpleVO(int n, int base)
{
    if (n < 0)
        return std::string();
    if (n >= 1000) {
        // Only whole thousands were recorded; anything else would name a clip that
        // says some other number.
        if (n % 1000 != 0 || n > kLastThousand)
            return std::string();
        // The end series keeps its thousands as lettered takes of its last hundred.
        if (base == kEndBase)
            return std::string("KVNA0777") + static_cast<char>('a' + n / 1000);
    }
    int const index = n <= kLastUnit ? n : n / 100 + kLastUnit;
    std::ostringstream id;
    id << "KVNA0" << static_cast<int64_t>(index) + base;
    return id.str();
}

} // namespace game
