#pragma once

#include <any>
#include <cstddef>
#include <span>
#include <vector>

namespace KestrumUtils {

// One pair of an untyped dictionary.
struct DictionaryEntry {
    std::any Key;
    std::any Value;
};

// A dictionary seen without its type arguments: keys and values as plain objects. A key or value
// of the wrong type is an argument error. The public calls forward to the Untyped* hooks, so that
// an implementation's typed calls of the same names are never ambiguous with these.
class IUntypedDictionary {
public:
    virtual ~IUntypedDictionary() = default;

    std::any Get(const std::any& key) const { return UntypedGet(key); }
    void Set(const std::any& key, const std::any& value) { UntypedSet(key, value); }
    std::vector<std::any> Keys() const { return UntypedKeys(); }
    std::vector<std::any> Values() const { return UntypedValues(); }
    bool Contains(const std::any& key) const { return UntypedContains(key); }
    void Add(const std::any& key, const std::any& value) { UntypedAdd(key, value); }
    void Clear() { UntypedClear(); }
    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }
    // The pairs in enumeration order.
    std::vector<DictionaryEntry> GetEnumerator() const { return UntypedEntries(); }
    void Remove(const std::any& key) { UntypedRemove(key); }
    // Each pair goes into the array as its typed key-value pair, from the start index on.
    void CopyTo(std::span<std::any> array, std::size_t arrayIndex) const { UntypedCopyTo(array, arrayIndex); }
    std::size_t Count() const { return UntypedCount(); }
    const void* SyncRoot() const { return UntypedSyncRoot(); }
    bool IsSynchronized() const { return false; }

protected:
    virtual std::any UntypedGet(const std::any& key) const = 0;
    virtual void UntypedSet(const std::any& key, const std::any& value) = 0;
    virtual std::vector<std::any> UntypedKeys() const = 0;
    virtual std::vector<std::any> UntypedValues() const = 0;
    virtual bool UntypedContains(const std::any& key) const = 0;
    virtual void UntypedAdd(const std::any& key, const std::any& value) = 0;
    virtual void UntypedClear() = 0;
    virtual std::vector<DictionaryEntry> UntypedEntries() const = 0;
    virtual void UntypedRemove(const std::any& key) = 0;
    virtual void UntypedCopyTo(std::span<std::any> array, std::size_t arrayIndex) const = 0;
    virtual std::size_t UntypedCount() const = 0;
    virtual const void* UntypedSyncRoot() const = 0;
};

}  // namespace KestrumUtils
