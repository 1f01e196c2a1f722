#pragma once
// Base of the table managers: a kit scene singleton (T is the final manager) that turns source rows
// (J) into table records (E, found by ids of type K), keeps them in source order and by id, and finds
// them by id or by the value of a record property (an eng::Property entry of E's Fields()).
#include "datakit/OmbrixKit/DataTableMessages.h"
#include "datakit/OmbrixKit/GeneralError.h"
#include "datakit/OmbrixKit/IAbstractData.h"
#include "engine/core/TypeName.h"
#include "foundations/OmbrixKit/SceneSingleton.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace OmbrixKit {

template <class T, class J, class E, class K>
class AbstractDataManager : public SceneSingleton<T> {
    static_assert(std::is_base_of_v<IAbstractData<J, K>, E> && std::is_default_constructible_v<E>,
                  "table records implement IAbstractData<J, K> and have a parameterless constructor");

public:
    using List = std::vector<std::shared_ptr<E>>;
    using Dictionary = std::map<K, std::shared_ptr<E>>;

    static constexpr auto Fields() {
        return eng::Concat(SceneSingleton<T>::Fields(),
                           eng::FieldList{eng::State("objectList", &AbstractDataManager::objectList_),
                                          eng::State("objectDic", &AbstractDataManager::objectDic_)});
    }

    // A fresh table from the source rows. A duplicate id stops it with GeneralError: the rows before
    // and the duplicate are in the list, later rows are not built.
    void Initialization(const std::vector<J>& sources) {
        objectList_ = std::make_shared<List>();
        objectDic_ = std::make_shared<Dictionary>();
        for (const J& source : sources) {
            auto element = std::make_shared<E>();
            element->Initialization(source);
            RegisterObject(std::move(element));
        }
    }

    virtual void RegisterObject(std::shared_ptr<E> element) {
        Loaded(objectList_).push_back(element);
        const K id = element->GetDataID();
        if (Loaded(objectDic_).contains(id))
            throw GeneralError(DataTableMessages::DuplicateId(eng::ShortTypeNameOf<T>(), id));
        objectDic_->emplace(id, std::move(element));
    }

    // These need a table (Initialization first); without one they throw std::logic_error.
    virtual bool ContainsObject(const K& objectID) const { return Loaded(objectDic_).contains(objectID); }
    virtual int Count() const { return static_cast<int>(Loaded(objectList_).size()); }

    virtual std::shared_ptr<E> FindObject(const K& objectId) const {
        if (!objectDic_)
            throw GeneralError(DataTableMessages::NotInitialised(eng::ShortTypeNameOf<T>()));
        if (auto it = objectDic_->find(objectId); it != objectDic_->end())
            return it->second;
        throw GeneralError(DataTableMessages::UndefinedId(eng::ShortTypeNameOf<T>(), objectId));
    }

    // The manager's own list (null before the first Initialization); changing it changes the list only.
    virtual std::shared_ptr<List> GetAllObjects() const { return objectList_; }

    // The first record, in list order, whose property `fieldname` equals `value`; null when none does
    // or when E has no such property (plain fields do not count). A property of another type than Q
    // throws std::bad_cast. Name Q where the value's own type differs (a literal for a text).
    template <class Q>
    std::shared_ptr<E> FindObject(const Q& value, std::string_view fieldname) const {
        std::shared_ptr<E> found;
        ForEachMatch(value, fieldname, [&](const std::shared_ptr<E>& e) {
            found = e;
            return false;
        });
        return found;
    }
    template <class Q>
    List FindObjects(const Q& value, std::string_view fieldname) const {
        List found;
        ForEachMatch(value, fieldname, [&](const std::shared_ptr<E>& e) {
            found.push_back(e);
            return true;
        });
        return found;
    }

    // The name of the hidden field that backs the record property `fieldname`.
    static std::string GetFieldName(std::string_view fieldname) {
        return std::string("<").append(fieldname).append(">backing");
    }

protected:
    AbstractDataManager() = default;

    const std::shared_ptr<List>& ObjectList() const { return objectList_; }
    const std::shared_ptr<Dictionary>& ObjectDic() const { return objectDic_; }

private:
    template <class C>
    static C& Loaded(const std::shared_ptr<C>& part) {
        if (!part)
            throw std::logic_error(DataTableMessages::NotInitialised(eng::ShortTypeNameOf<T>()));
        return *part;
    }

    // Calls `take` for each record whose backing field of property `fieldname` equals `value`, in
    // list order, while it returns true.
    template <class Q, class Take>
    void ForEachMatch(const Q& value, std::string_view fieldname, Take take) const {
        const std::string hidden = GetFieldName(fieldname);
        bool searched = false;
        constexpr auto fields = eng::FieldsOf<E>();
        fields.ForEach([&](const auto& f) {
            if (searched || f.kind != eng::FieldKind::Property || GetFieldName(f.name) != hidden)
                return;
            searched = true;
            using M = typename std::remove_cvref_t<decltype(f)>::Member;
            if constexpr (!std::is_same_v<M, Q>) {
                throw std::bad_cast();
            } else {
                for (const std::shared_ptr<E>& e : Loaded(objectList_))
                    if ((*e).*(f.member) == value && !take(e))
                        return;
            }
        });
    }

    std::shared_ptr<List> objectList_;
    std::shared_ptr<Dictionary> objectDic_;
};

} // namespace OmbrixKit
