/*
 * Encrypts text with AES-256-GCM under a random key kept in the device's secure storage, and
 * decrypts it again. Seal creates the key on first use; Open only reads it, so without the stored
 * key nothing can be opened. The sealed form is a prefix followed by Base64 of nonce, ciphertext
 * and tag. Failures come back as an empty optional.
 */
#include "sdk/SealedText.h"

#include <algorithm>
#include <array>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/device/KeyValueFile.h"
#include "sdk/web/Base64.h"

namespace grix::SealedText {
namespace {

constexpr std::string_view kKeyName = "local.queueKey";
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using Key = std::array<unsigned char, kKeySize>;
using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The size check comes before the copy because the array holds exactly 32 bytes; a longer value
// would be written past its end.
std::optional<Key> ToKey(std::string_view encoded) {
    const std::optional<std::string> bytes = Base64::Decode(encoded);
    if (!bytes || bytes->size() != kKeySize) {
        return std::nullopt;
    }
    Key key{};
    std::copy(bytes->begin(), bytes->end(), key.begin());
    return key;
}

std::optional<Key> StoredKey() {
    const std::optional<std::string> stored = engine::secureStorage.Find(kKeyName);
    return stored ? ToKey(*stored) : std::nullopt;
}

// A stored value that does not decode to 32 bytes counts as no key, so a new one is stored under
// the same name. Texts sealed with an earlier key then no longer open.
std::optional<Key> KeyForSealing() {
    if (std::optional<Key> key = StoredKey()) {
        return key;
    }
    Key key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        return std::nullopt;
    }
    const std::string encoded = Base64::Encode(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    // The key is used only once it has been stored; otherwise the text could not be opened in a
    // later run.
    if (!engine::secureStorage.SetString(kKeyName, encoded)) {
        return std::nullopt;
    }
    return key;
}

Context NewContext() {
    return {EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

bool IsSealed(std::string_view text) {
    return text.starts_with(kPrefix);
}

std::optional<std::string> Seal(std::string_view plain) {
    const std::optional<Key> key = KeyForSealing();
    if (!key) {
        return std::nullopt;
    }
    // Each call draws a new nonce, because GCM loses its protection when a nonce repeats under the
    // same key. The same plain text therefore seals differently each time.
    std::array<unsigned char, kNonceSize> nonce{};
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) {
        return std::nullopt;
    }
    // GCM adds no padding, so the ciphertext is as long as the plain text. Five bytes give 12 + 5
    // + 16 = 33: nonce at 0 to 11, ciphertext at 12 to 16, tag at 17 to 32. The tag can be fetched
    // only after the final step.
    std::string sealed(kNonceSize + plain.size() + kTagSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    std::copy(nonce.begin(), nonce.end(), out);
    const Context context = NewContext();
    int written = 0;
    int last = 0;
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), out + kNonceSize, &written, Bytes(plain), static_cast<int>(plain.size())) !=
            1 ||
        EVP_EncryptFinal_ex(context.get(), out + kNonceSize + written, &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                            out + kNonceSize + plain.size()) != 1) {
        return std::nullopt;
    }
    return std::string(kPrefix) + Base64::Encode(sealed);
}

std::optional<std::string> Open(std::string_view sealed) {
    if (!IsSealed(sealed)) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes = Base64::Decode(sealed.substr(kPrefix.size()));
    const std::optional<Key> key = StoredKey();
    // An empty plain text seals to exactly 28 bytes. Anything shorter is refused here, before the
    // subtraction below could wrap around.
    if (!bytes || bytes->size() < kNonceSize + kTagSize || !key) {
        return std::nullopt;
    }
    const std::string_view all(*bytes);
    const std::string_view nonce = all.substr(0, kNonceSize);
    const std::string_view cipher = all.substr(kNonceSize, all.size() - kNonceSize - kTagSize);
    // Copied because the call that sets the tag takes a pointer to non-const data.
    std::string tag(all.substr(all.size() - kTagSize));
    std::string plain(cipher.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    const Context context = NewContext();
    int written = 0;
    int last = 0;
    // The tag must be set before the final step, which compares it. Until that succeeds, the bytes
    // in plain are unverified, so a wrong key or a changed byte yields no text at all.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), Bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &written, Bytes(cipher), static_cast<int>(cipher.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + written, &last) != 1) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace grix::SealedText
