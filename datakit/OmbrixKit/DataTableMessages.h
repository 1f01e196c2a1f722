#pragma once
// The texts of the table errors, shared by the table managers and the data assets.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace OmbrixKit {

struct DataTableMessages {
    // "[{0}] the id {1} is already defined."
    template <class K>
    static std::string DuplicateId(std::string_view className, const K& id) {
        return fmt::format("[{}] 이미 정의된 ID:{} 입니다.", className, id);
    }
    // "[{0}] the id {1} is not defined."
    template <class K>
    static std::string UndefinedId(std::string_view className, const K& id) {
        return fmt::format("[{}] 정의되지 않은 id:{} 입니다.", className, id);
    }
    // "Not initialised yet.{0}"
    static std::string NotInitialised(std::string_view className) {
        return fmt::format("아직 초기화 되지 않았습니다.{}", className);
    }
};

} // namespace OmbrixKit
