#pragma once
#include <string>
#include <string_view>

#include "URI.h"
#include "WideString.h"

// The scheme of every link URI of the Google Docs service, compared exactly.
constexpr const char* kVTGDocsScheme = "VTGDocs";

// Link URIs: "VTGDocs://" account "@/" resource path, then the link query after '?' (or '&' when
// the resource path holds part parameters already). Documents store them, so the form is fixed.

// scheme + "://" + account + "@/" + resource path, then AppendQuery of the query.
std::string BuildLinkURIText(std::string_view scheme, std::string_view account, std::string_view resourcePath,
                             std::string_view query);
// Nothing for an empty query; otherwise '?' (or '&' once the text holds a '?') and the query.
void AppendQuery(std::string& text, std::string_view query);
// The link URI of a document that is not in the trash.
void BuildLinkURI(URI& out, std::string_view account, std::string_view resourcePath, std::string_view name,
                  std::string_view url);
// Parses UTF-8 text into the URI (invalid bytes become U+FFFD).
bool SetURIFromUtf8(URI& out, std::string_view text);

// Readers. They never fail: what is missing reads as empty, as the resource path, or as false.
WideString GetLinkURIAccount(const URI& uri);
std::string GetLinkURIResourcePath(const URI& uri);
WideString GetLinkURIResourcePathWide(const URI& uri);
WideString GetLinkURIDisplayName(const URI& uri);
WideString GetLinkURIEditURL(const URI& uri);
bool IsTrashedLinkURI(const URI& uri);
bool IsGDocsLinkURI(const URI& uri);
// A link to one part of a document: a spreadsheet, or a Word document's tab.
bool IsMultiPartResource(const URI& uri);
// Takes "trashed" out of the query; true when there was one.
bool RemoveTrashedParameter(URI& uri);
