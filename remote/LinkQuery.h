#pragma once
#include <string>
#include <string_view>

// The link query that ends a link URI: "name" (the display name, escaped once), "url" (the edit
// URL, escaped twice) and "trashed" ("1"), each only when present, joined by '&'. Escaping turns
// the URL-reserved characters and the control characters (below 0x20, and 0x7F) into '%' and
// two upper-case digits; every other byte stays.
std::string& BuildLinkQuery(std::string& out, std::string_view name, std::string_view url, bool trashed);

// Appends '&' when the query is not empty, then key=value with the value escaped once.
void AppendQueryParameter(std::string& query, std::string_view key, std::string_view value);
