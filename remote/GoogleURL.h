#pragma once
#include <string>
#include <string_view>

// Google Docs and Sheets URLs as users paste or drop them, and bare document IDs.

// True when the URL names a document: its type ("spreadsheet", or empty when the back end is to
// decide), ID, the "name" and "authuser" of its query, and the URL without those two. Only a
// URL on a Google host counts: the host between "://" and the first '/', without user-info
// and port, ends in ".google.com" in any case; a host ended by '?', '#' or a backslash, or
// holding anything but letters, digits, '-' and '.', is refused. An ID or account holding a
// character outside its alphabet is refused (false, every output but the type and URL emptied).
bool ParseGoogleURL(const std::string& url, std::string& type, std::string& id, std::string& name,
                    std::string& account, std::string& cleanURL);

// Reads the query that starts with the '?' at the position: "id", "key" and "docid" give the
// ID, "name" the name and "authuser" the account; the last two are taken out of the URL. The
// parameters are read with their escapes decoded (digits of either case), so an escaped '&',
// ';' or '#' ends one as well; the URL keeps the pasted bytes of the parameters that stay.
void ParseGoogleURLQuery(std::string& cleanURL, size_t position, std::string& id, std::string& name,
                         std::string& account);

// Exactly 44 ASCII letters, digits and '-'.
bool IsDocumentID(const std::string& text);

// Whether a document ID or an account taken from outside may become part of a link URI.
bool IsLinkableDocumentID(std::string_view id);
bool IsLinkableAccount(std::string_view account);
