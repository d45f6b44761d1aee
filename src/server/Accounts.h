#pragma once

#include <optional>
#include <string>

namespace grix {

class ServerDatabase;
struct PlayerStateDto;

/// Users, their secrets and their sessions. A secret is kept only as a salted hash; a new session replaces the
/// user's last one, which is then stale.
class Accounts {
public:
    enum class Refusal { NoSuchUser, WrongSecret };

    struct Connected {
        std::string userId;
        std::string sessionId;
    };

    explicit Accounts(ServerDatabase& database) : database(database) {}

    /// A new user with the given player state, and its first session.
    Connected Register(const std::string& clientSecret, const PlayerStateDto& player);

    /// A new session for a known user whose secret matches.
    std::optional<Connected> Connect(const std::string& userId, const std::string& clientSecret, Refusal& refusal);

    /// Whether the secret is the user's.
    bool HasSecret(const std::string& userId, const std::string& clientSecret);

    /// The user that a platform's sign-in identity is linked to; none when it is linked to no one.
    std::optional<std::string> LinkedUser(const std::string& platform, const std::string& platformUserId);
    /// Links the identity to the user, in place of any other identity of that platform that the user had.
    void Link(const std::string& platform, const std::string& platformUserId, const std::string& userId);
    /// Whether the user had that identity linked.
    bool Unlink(const std::string& platform, const std::string& platformUserId, const std::string& userId);

    /// Whether the session is the user's current one.
    bool IsSession(const std::string& userId, const std::string& sessionId);

    bool Exists(const std::string& userId);

    /// Whether the user has a current session.
    bool HasSession(const std::string& userId);

    /// Hex text of that many random bytes.
    static std::string RandomHex(int bytes);
    static std::string HashSecret(const std::string& secret, const std::string& salt);

private:
    std::string NewSession(const std::string& userId);

    ServerDatabase& database;
};

}  // namespace grix
