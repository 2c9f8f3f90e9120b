// Month files read once: a reader keeps what it decoded from a file, and a
// later read of the same path takes that instead of the file as long as the
// file has not changed since (same size and modification time). Every write through writeFileAtomically drops that path's copy, so
// a window never gets back anything older than what the program saved.
//
// A file changed within the last seconds before its read is not kept: the
// file system's clock may not have ticked between that change and a next
// one of the same size, so only a file at rest is trusted by its times.
#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;
    bool operator==(const FileStamp&) const = default;
};

// The file's stamp, and whether it is a plain file at rest (one that may be
// kept by its stamp).
struct FileLook {
    FileStamp stamp;
    bool cacheable = false;
};
FileLook lookAtFile(const QString& path);

// The key a path is cached under (its clean absolute form).
QString readCacheKey(const QString& path);

// While one lives, the readers still take what was kept but keep no new
// reads: a list that walks many months once would only push out the months
// the windows go back to, at the cost of a copy of each.
class KeepNoReads {
public:
    KeepNoReads();
    ~KeepNoReads();
    KeepNoReads(const KeepNoReads&) = delete;
    KeepNoReads& operator=(const KeepNoReads&) = delete;
};
// False while a KeepNoReads lives.
bool keepingReads();

// Drops every kept read of `path` (writeFileAtomically does this).
void dropCachedReads(const QString& path);
// Drops every kept read (tests; a store folder changing place).
void dropAllCachedReads();

namespace readcache_detail {
void enrol(std::function<void(const QString* key)> drop);
}

// The last few reads of one file kind. T is what the reader fills.
template <class T>
class ReadCache {
public:
    explicit ReadCache(size_t capacity) : m_capacity(capacity)
    {
        readcache_detail::enrol([this](const QString* key) { drop(key); });
    }

    // What was kept for `key` at `stamp`, or null.
    const T* find(const QString& key, const FileStamp& stamp)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->key != key) continue;
            if (it->stamp != stamp) {
                m_entries.erase(it);
                return nullptr;
            }
            if (it != m_entries.begin()) {
                Entry e = std::move(*it);
                m_entries.erase(it);
                m_entries.push_front(std::move(e));
            }
            return m_entries.front().value.get();
        }
        return nullptr;
    }

    void keep(const QString& key, const FileStamp& stamp, std::unique_ptr<T> value)
    {
        drop(&key);
        m_entries.push_front(Entry{key, stamp, std::move(value)});
        while (m_entries.size() > m_capacity) m_entries.pop_back();
    }

private:
    struct Entry {
        QString key;
        FileStamp stamp;
        std::unique_ptr<T> value;
    };

    void drop(const QString* key)
    {
        if (!key) {
            m_entries.clear();
            return;
        }
        std::erase_if(m_entries, [&](const Entry& e) { return e.key == *key; });
    }

    size_t m_capacity;
    std::deque<Entry> m_entries;
};
