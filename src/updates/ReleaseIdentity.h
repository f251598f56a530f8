#pragma once
// Who this build is and where its releases are published: the release tags, the product
// page (the setting "UpdateReleaseURL", else the maker's host), the package and its
// digest beside it, and which addresses the update check may talk to at all.
#include <QString>
#include <QUrl>

namespace ReleaseIdentity {
inline constexpr const char* kShortTitle = "Ondr";
inline constexpr const char* kBuiltinRelease = "Vedu1988";

// The first run of four or more digits of the built-in tag ("1988").
QString BuiltinReleaseNumber();

// The maker's web host: the setting "MakerWebsiteHost", or the built-in host.
QString MakerHost();
// The product page: the setting "UpdateReleaseURL" when set, else
// "https://" + MakerHost() + "/BusinessSoftware/Ondrelo/".
QUrl ProductPage();
// The package on the product page's scheme, host and port under the download folder,
// and the file holding its SHA-256 digest (the same address + ".sha256").
QUrl PackageAddress(const QString& downloadFile);
QUrl DigestAddress(const QString& downloadFile);

// True for https to any host, and for plain http only to a loopback host.
bool AddressAllowed(const QUrl& address);

// The first release tag ("Ondr" and four or more digits, letter case ignored) in text;
// empty when there is none.
QString FindReleaseTag(const QString& text);
// The digits of a tag (everything after the short title).
QString TagNumber(const QString& tag);
// Compares two runs of decimal digits as whole numbers of any length: <0, 0, >0.
int CompareNumbers(const QString& a, const QString& b);

// The first 64 hexadecimal digits of a digest file, in lower case; empty when the file
// does not start with them (white space before them is allowed).
QByteArray ParseDigest(const QByteArray& contents);
}  // namespace ReleaseIdentity
