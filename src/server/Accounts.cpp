/*
 * Creates users, checks their secrets and hands out their session ids, all through statements on
 * the one shared database handle. Register and Connect both end in NewSession, so a sign-in by
 * either road leaves the user with one stored session. Connect goes through Exists and HasSecret
 * first, and HasSecret repeats the hash that Register stored, with the salt kept beside it. Links
 * from platform identities to users stand apart from secrets and sessions: linking or unlinking
 * changes neither.
 */
#include "server/Accounts.h"

#include <array>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "base/Json.h"
#include "messages/state/PlayerStateDto.h"
#include "server/ServerDatabase.h"

namespace grix {
namespace {

// Neither number is stored with a user's row, so a change to either makes HashSecret disagree with
// the hashes already in the database, and known users would be refused as having a wrong secret.
constexpr int kHashRounds = 20000;
constexpr int kHashBytes = 32;

// Two lowercase digits for a byte, padded with a zero: the bytes 0x0a 0xff give "0aff". The
// padding keeps the length at twice the count, which the comparison in HasSecret needs.
std::string Hex(const unsigned char* bytes, size_t count) {
    std::string text;
    text.reserve(count * 2);
    for (size_t index = 0; index < count; ++index) {
        text += fmt::format("{:02x}", bytes[index]);
    }
    return text;
}

}  // namespace

std::string Accounts::RandomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<size_t>(bytes));
    // RAND_bytes returns 1 for success. Any other answer throws, since the buffer would otherwise
    // still hold its initial zeros and give the same text each time. Sixteen bytes become 32
    // digits.
    if (RAND_bytes(buffer.data(), bytes) != 1) {
        throw std::runtime_error("No random bytes are to be had");
    }
    return Hex(buffer.data(), buffer.size());
}

// PBKDF2 takes the salt as its hex text, not as the bytes that text stands for. Register and
// HasSecret both pass it so, and have to go on agreeing.
std::string Accounts::HashSecret(const std::string& secret, const std::string& salt) {
    std::array<unsigned char, kHashBytes> hash{};
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kHashRounds, EVP_sha256(), kHashBytes, hash.data()) != 1) {
        throw std::runtime_error("The secret cannot be hashed");
    }
    return Hex(hash.data(), hash.size());
}

Accounts::Connected Accounts::Register(const std::string& clientSecret, const PlayerStateDto& player) {
    // "u" and 16 hex digits, 17 characters in all.
    const std::string userId = "u" + RandomHex(8);
    const std::string salt = RandomHex(16);
    database.Prepare("INSERT INTO users (user_id, secret_salt, secret_hash, player) VALUES (?, ?, ?, ?)")
        .Bind(1, userId)
        .Bind(2, salt)
        .Bind(3, HashSecret(clientSecret, salt))
        .Bind(4, ToJson(player))
        .Step();
    return {.userId = userId, .sessionId = NewSession(userId)};
}

// The refusal is written just before a nullopt is returned; on success it keeps whatever the
// caller had in it. Exists is asked first, because HasSecret gives false for an unknown user as
// well as for a wrong secret.
std::optional<Accounts::Connected> Accounts::Connect(const std::string& userId, const std::string& clientSecret,
                                                     Refusal& refusal) {
    if (!Exists(userId)) {
        refusal = Refusal::NoSuchUser;
        return std::nullopt;
    }
    if (!HasSecret(userId, clientSecret)) {
        refusal = Refusal::WrongSecret;
        return std::nullopt;
    }
    return Connected{.userId = userId, .sessionId = NewSession(userId)};
}

bool Accounts::HasSecret(const std::string& userId, const std::string& clientSecret) {
    auto query = database.Prepare("SELECT secret_salt, secret_hash FROM users WHERE user_id = ?");
    if (!query.Bind(1, userId).Step()) {
        return false;
    }
    // Parameters are bound from 1 but columns are read from 0, so Text(1) is the hash and Text(0)
    // the salt. The sizes are compared first because CRYPTO_memcmp reads the same count from both
    // texts; its time does not tell where they differ.
    const std::string expected = query.Text(1);
    const std::string actual = HashSecret(clientSecret, query.Text(0));
    return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), expected.size()) == 0;
}

std::optional<std::string> Accounts::LinkedUser(const std::string& platform, const std::string& platformUserId) {
    auto query = database.Prepare("SELECT user_id FROM platform_links WHERE platform = ? AND platform_user_id = ?");
    if (!query.Bind(1, platform).Bind(2, platformUserId).Step()) {
        return std::nullopt;
    }
    return query.Text(0);
}

void Accounts::Link(const std::string& platform, const std::string& platformUserId, const std::string& userId) {
    // The user's row for this platform goes first, whichever identity it names. A user linked to
    // identity A who now links B would otherwise keep both rows.
    database.Prepare("DELETE FROM platform_links WHERE platform = ? AND user_id = ?")
        .Bind(1, platform)
        .Bind(2, userId)
        .Step();
    database.Prepare("INSERT OR REPLACE INTO platform_links (platform, platform_user_id, user_id) VALUES (?, ?, ?)")
        .Bind(1, platform)
        .Bind(2, platformUserId)
        .Bind(3, userId)
        .Step();
}

bool Accounts::Unlink(const std::string& platform, const std::string& platformUserId, const std::string& userId) {
    // An empty optional equals no string, so an identity linked to no one gives false here, as
    // does one linked to another user, and nothing is deleted.
    if (LinkedUser(platform, platformUserId) != userId) {
        return false;
    }
    database.Prepare("DELETE FROM platform_links WHERE platform = ? AND platform_user_id = ?")
        .Bind(1, platform)
        .Bind(2, platformUserId)
        .Step();
    return true;
}

bool Accounts::IsSession(const std::string& userId, const std::string& sessionId) {
    if (userId.empty() || sessionId.empty()) {
        return false;
    }
    // Both ids must match in the same row: another user's session id does not pass.
    return database.Prepare("SELECT 1 FROM sessions WHERE session_id = ? AND user_id = ?")
        .Bind(1, sessionId)
        .Bind(2, userId)
        .Step();
}

bool Accounts::Exists(const std::string& userId) {
    return database.Prepare("SELECT 1 FROM users WHERE user_id = ?").Bind(1, userId).Step();
}

bool Accounts::HasSession(const std::string& userId) {
    return !userId.empty() && database.Prepare("SELECT 1 FROM sessions WHERE user_id = ?").Bind(1, userId).Step();
}

std::string Accounts::NewSession(const std::string& userId) {
    // The delete comes before the insert; in the other order it would remove the new session too.
    // From here on IsSession refuses the earlier id.
    database.Prepare("DELETE FROM sessions WHERE user_id = ?").Bind(1, userId).Step();
    const std::string sessionId = RandomHex(16);
    database.Prepare("INSERT INTO sessions (session_id, user_id) VALUES (?, ?)")
        .Bind(1, sessionId)
        .Bind(2, userId)
        .Step();
    return sessionId;
}

}  // namespace grix
