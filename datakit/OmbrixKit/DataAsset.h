#pragma once
// Data assets: content assets that hold the records of one table, filled by Build where the table is
// authored and restored whenever the asset is loaded.
//   DataAsset<>        the abstract base: where the table's text comes from, Build and Clear
//   DataAsset<T>       the records as an array (`datas`)
//   DataAsset<T, J, K> the records as a list plus a dictionary by id (T implements IAbstractData<J, K>)
// The dictionary is not stored: a loaded asset rebuilds it from the list when it is first read.
#include "datakit/OmbrixKit/CellDetectMode.h"
#include "datakit/OmbrixKit/DataTableMessages.h"
#include "datakit/OmbrixKit/GeneralError.h"
#include "datakit/OmbrixKit/IAbstractData.h"
#include "datakit/OmbrixKit/JsonHelper.h"
#include "datakit/OmbrixKit/SourceType.h"
#include "engine/content/Asset.h"
#include "engine/core/TypeName.h"

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace OmbrixKit {

template <class... Args>
class DataAsset;

template <>
class DataAsset<> : public eng::Asset {
public:
    std::string key;
    SourceType sourceType = SourceType::TEXT;
    std::string webSheet;
    CellDetectMode webSheetCellDetectMode = CellDetectMode::MANUAL;
    std::string webSheetStartCell;
    std::string webSheetEndCell;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("key", &DataAsset::key),
            eng::Tunable("sourceType", &DataAsset::sourceType),
            eng::Tunable("webSheet", &DataAsset::webSheet),
            eng::Tunable("webSheetCellDetectMode", &DataAsset::webSheetCellDetectMode),
            eng::Tunable("webSheetStartCell", &DataAsset::webSheetStartCell),
            eng::Tunable("webSheetEndCell", &DataAsset::webSheetEndCell),
        };
    }

    virtual void Build(std::string_view source, JsonHelper::ParseType parseType,
                       JsonHelper::FieldNamingPolicy namingPolicy) = 0;
    virtual void Clear() = 0;

protected:
    DataAsset() = default;

    // The most derived class's name without namespace, for messages.
    std::string ClassName() const;
};

template <class T>
class DataAsset<T> : public DataAsset<> {
public:
    // Nothing until built.
    std::optional<std::vector<T>> datas;

    static constexpr auto Fields() {
        return eng::Concat(DataAsset<>::Fields(), eng::FieldList{eng::Tunable("datas", &DataAsset::datas)});
    }

    void Build(std::string_view source, JsonHelper::ParseType parseType,
               JsonHelper::FieldNamingPolicy namingPolicy) override {
        datas = JsonHelper::FromJson<T>(source, parseType, namingPolicy);
    }
    void Build(std::vector<T> resultData) { datas = std::move(resultData); }
    void Clear() override { datas.reset(); }
    const std::optional<std::vector<T>>& GetDataArray() const { return datas; }

protected:
    DataAsset() = default;
};

template <class T, class J, class K>
class DataAsset<T, J, K> : public DataAsset<> {
    static_assert(std::is_base_of_v<IAbstractData<J, K>, T>, "the records implement IAbstractData<J, K>");

public:
    using List = std::vector<std::shared_ptr<T>>;
    using Dictionary = std::map<K, std::shared_ptr<T>>;

    static constexpr auto Fields() {
        return eng::Concat(DataAsset<>::Fields(),
                           eng::FieldList{eng::Tunable("_objectList", &DataAsset::objectList_),
                                          eng::State("_objectDic", &DataAsset::objectDic_)});
    }

    // Null until built, and after Clear.
    const std::shared_ptr<List>& objectList() const { return objectList_; }
    const std::shared_ptr<Dictionary>& objectDic() const {
        if (objectList_ && !objectDic_)
            IndexList(); // a loaded asset: its list came from content, its dictionary did not
        return objectDic_;
    }

    void Build(std::string_view source, JsonHelper::ParseType parseType,
               JsonHelper::FieldNamingPolicy namingPolicy) override {
        List records;
        for (T& record : JsonHelper::FromJson<T>(source, parseType, namingPolicy))
            records.push_back(std::make_shared<T>(std::move(record)));
        Build(std::move(records));
    }

    // A duplicate id stops the build with GeneralError: the list holds every record, the dictionary
    // the records before the duplicate.
    virtual void Build(List resultData) {
        objectList_ = std::make_shared<List>(std::move(resultData));
        objectDic_.reset();
        IndexList();
    }

    void Clear() override {
        objectList_.reset();
        objectDic_.reset();
    }

    const std::shared_ptr<List>& GetDataArray() const { return objectList_; }

    // The record at `index`, or null at or past the end. A negative index throws std::out_of_range.
    std::shared_ptr<T> GetData(int index) const {
        const List& list = Built();
        if (index < 0)
            throw std::out_of_range("a negative index");
        return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                             : nullptr;
    }
    // The record with id `k`, or null. Where the ids are ints, GetData(n) is the index form above, which
    // wins the tie; GetData<K>(id) names this one.
    template <class Key = K>
    requires std::same_as<Key, K> std::shared_ptr<T> GetData(const std::type_identity_t<Key>& k)
    const {
        Built();
        const Dictionary& dic = *objectDic();
        auto it = dic.find(k);
        return it == dic.end() ? nullptr : it->second;
    }

protected:
    DataAsset() = default;

private:
    const List& Built() const {
        if (!objectList_)
            throw std::logic_error(ClassName() + " is not built");
        return *objectList_;
    }

    void IndexList() const {
        objectDic_ = std::make_shared<Dictionary>();
        const List& list = *objectList_;
        for (const std::shared_ptr<T>& record : list) {
            if (objectDic_->contains(record->GetDataID()))
                throw GeneralError(DataTableMessages::DuplicateId(ClassName(), record->GetDataID()));
            objectDic_->emplace(record->GetDataID(), record);
        }
    }

    std::shared_ptr<List> objectList_;
    mutable std::shared_ptr<Dictionary> objectDic_;
};

} // namespace OmbrixKit
