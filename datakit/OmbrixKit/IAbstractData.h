#pragma once
// A table record built from one source row (J) and found by its id (K). GetDataID must give the same
// id on every call: tables ask for it more than once per record.
namespace OmbrixKit {

template <class J, class K>
class IAbstractData {
public:
    virtual ~IAbstractData() = default;
    virtual void Initialization(const J& source) = 0;
    virtual K GetDataID() const = 0;
};

} // namespace OmbrixKit
