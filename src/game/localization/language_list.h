#pragma once
// One member of the language tables: a list that loads the tables the first time anything reads it, so a
// page can never see an unfilled table.
#include <cstddef>
#include <string>
#include <vector>

namespace trombel {

struct AllLanguages;

namespace detail {
void EnsureLanguagesLoaded();
}

// Item is a text (a list of eleven texts, one per language) or a list of eleven texts (a list of
// profiles or prizes, each in eleven languages).
template <class Item>
class LanguageList {
public:
    const Item& operator[](std::size_t index) const { return List().at(index); }
    std::size_t size() const { return List().size(); }
    auto begin() const { return List().begin(); }
    auto end() const { return List().end(); }
    const std::vector<Item>& List() const {
        detail::EnsureLanguagesLoaded();
        return items_;
    }

private:
    friend struct AllLanguages;
    std::vector<Item> items_;
};

}  // namespace trombel
