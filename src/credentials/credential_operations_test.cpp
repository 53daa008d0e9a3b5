/*
 * Tests the credential commands against an in-memory backend that can be told to fail. Two helpers
 * unwrap results: one expects an error and returns its code, the other expects success and returns
 * the value. Most tests build a fresh backend, run commands on it and then look at its entries or
 * call count, which shows what reached the store as well as what was answered. A parameterised
 * suite runs the commands once for each kind of backend failure.
 */
#include "credentials/credential_operations.hpp"

#include <gtest/gtest.h>

#include <map>

namespace brivel::credentials {
namespace {

// A map standing in for the Secret Service; `failure` makes every call fail with that kind.
class MapBackend final : public CredentialBackend {
 public:
  // Keyed by the full account text, so tests can check the exact key a reference was turned into.
  std::map<std::string, std::string> entries;
  std::optional<CredentialBackendError> failure;
  // Counts failed calls too, since each method increments it before looking at the failure; zero
  // therefore proves that the backend was not reached.
  int calls = 0;

  BackendResult<std::optional<std::string>> read(const std::string& account) override {
    ++calls;
    if (failure) return Err{*failure};
    auto it = entries.find(account);
    // An absent account is a success with an empty optional, which the commands must keep apart
    // from an error.
    if (it == entries.end()) return std::optional<std::string>{};
    return std::optional<std::string>{it->second};
  }
  BackendResult<std::monostate> write(const std::string& account, const std::string& value) override {
    ++calls;
    if (failure) return Err{*failure};
    entries[account] = value;
    return std::monostate{};
  }
  BackendResult<std::monostate> remove(const std::string& account) override {
    ++calls;
    if (failure) return Err{*failure};
    // Erasing an absent key does nothing and still succeeds, which the repeated removal in the
    // round trip relies on.
    entries.erase(account);
    return std::monostate{};
  }
};

const CredentialRef kKey{"openrouter", "default", "api-key"};
// Differs from kKey only by its capital letters, which are outside the allowed part characters.
const CredentialRef kBadKey{"OpenRouter", "default", "api-key"};

template <typename T>
CredentialErrorCode error_code(const CredentialResult<T>& result) {
  // EXPECT does not stop the test, so the function goes on and needs something to return even when
  // the result is a success. The Failed returned then may match what the caller expects, but this
  // line has already marked the test as failed.
  EXPECT_FALSE(result) << "expected an error";
  return result ? CredentialErrorCode::Failed : result.error().code;
}

template <typename T>
T value_of(CredentialResult<T> result) {
  // The error text is read only when there is an error, since a successful result has none to ask
  // for. On failure a default T is returned; for CredentialStatus that is Configured, so this
  // expectation is what exposes the failure.
  EXPECT_TRUE(result) << "failed with " << (result ? "" : result.error().code_text());
  return result ? result.value() : T{};
}

TEST(CredentialOperations, WriteReadStatusRemoveRoundTrip) {
  MapBackend backend;
  EXPECT_EQ(value_of(credential_read(backend, kKey)), std::nullopt);
  EXPECT_EQ(value_of(credential_status(backend, kKey)), CredentialStatus::Missing);

  // The returned value is ignored; the wrapper is here to make the test fail if the write does.
  value_of(credential_write(backend, kKey, "sk-123"));
  EXPECT_EQ(backend.entries.at("v1:openrouter:default:api-key"), "sk-123");
  EXPECT_EQ(value_of(credential_read(backend, kKey)), "sk-123");
  EXPECT_EQ(value_of(credential_status(backend, kKey)), CredentialStatus::Configured);

  value_of(credential_remove(backend, kKey));
  // The second removal finds nothing left and must succeed all the same.
  value_of(credential_remove(backend, kKey));
  EXPECT_EQ(value_of(credential_status(backend, kKey)), CredentialStatus::Missing);
}

TEST(CredentialOperations, ValueLimitIsInclusiveAndCheckedBeforeTheReference) {
  MapBackend backend;
  // 16384 bytes is the largest value accepted, and one byte more is refused on the next line.
  value_of(credential_write(backend, kKey, std::string(16384, 'x')));
  EXPECT_EQ(error_code(credential_write(backend, kKey, std::string(16385, 'x'))), CredentialErrorCode::InvalidValue);
  // Both arguments are wrong here and the value is reported; with the valid "v" on the next line,
  // the same reference is what gets reported.
  EXPECT_EQ(error_code(credential_write(backend, kBadKey, "")), CredentialErrorCode::InvalidValue);
  EXPECT_EQ(error_code(credential_write(backend, kBadKey, "v")), CredentialErrorCode::InvalidReference);
  // The size is still that of the first write, so the refused writes did not replace the stored
  // value.
  EXPECT_EQ(backend.entries.at("v1:openrouter:default:api-key").size(), 16384u);
}

TEST(CredentialOperations, InvalidReferenceNeverReachesTheStore) {
  MapBackend backend;
  EXPECT_EQ(error_code(credential_read(backend, kBadKey)), CredentialErrorCode::InvalidReference);
  EXPECT_EQ(error_code(credential_remove(backend, kBadKey)), CredentialErrorCode::InvalidReference);
  EXPECT_EQ(error_code(credential_status(backend, kBadKey)), CredentialErrorCode::InvalidReference);
  // Three commands ran and none of them called the backend, so the reference was refused
  // beforehand.
  EXPECT_EQ(backend.calls, 0);
}

// One row of expectations: the backend failure to inject, the code that read, write and remove
// must return, and what the two query commands make of it.
struct KindCase {
  CredentialBackendError kind;
  CredentialErrorCode code;
  std::optional<CredentialStatus> status;                 // nullopt: status fails with `code`
  std::optional<CredentialStoreAvailability> availability;  // nullopt: availability fails with `code`
};

// GoogleTest finds this by argument lookup and prints the code text for a parameter instead of its
// raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << CredentialError{c.code}.code_text(); }

class BackendFailure : public testing::TestWithParam<KindCase> {};

TEST_P(BackendFailure, MapsToItsCodeOrAnswer) {
  MapBackend backend;
  backend.failure = GetParam().kind;
  EXPECT_EQ(error_code(credential_read(backend, kKey)), GetParam().code);
  EXPECT_EQ(error_code(credential_write(backend, kKey, "v")), GetParam().code);
  EXPECT_EQ(error_code(credential_remove(backend, kKey)), GetParam().code);

  // A locked store gives a successful Locked status, while Failed has no status to stand for it
  // and must come back as an error.
  auto status = credential_status(backend, kKey);
  if (GetParam().status) EXPECT_EQ(value_of(status), *GetParam().status);
  else EXPECT_EQ(error_code(status), GetParam().code);

  auto availability = credential_store_availability(backend);
  if (GetParam().availability) EXPECT_EQ(value_of(availability), *GetParam().availability);
  else EXPECT_EQ(error_code(availability), GetParam().code);
}

// The last argument names each case after its code text: "locked", "unavailable" and "failed".
// These are distinct and contain only letters, as GoogleTest needs for parameter names.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BackendFailure,
    testing::Values(KindCase{CredentialBackendError::Locked, CredentialErrorCode::Locked, CredentialStatus::Locked,
                             CredentialStoreAvailability::Locked},
                    KindCase{CredentialBackendError::Unavailable, CredentialErrorCode::Unavailable,
                             CredentialStatus::Unavailable, CredentialStoreAvailability::Unavailable},
                    KindCase{CredentialBackendError::Failed, CredentialErrorCode::Failed, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(CredentialError{info.param.code}.code_text()); });

TEST(CredentialOperations, AvailabilityProbeOnlyReadsItsFixedAccount) {
  MapBackend backend;
  backend.entries["v1:system:default:availability"] = "anything";
  // The probe is available with the entry present and, after the clear, with it absent. The map
  // being empty at the end shows that the probe did not create the entry.
  EXPECT_EQ(value_of(credential_store_availability(backend)), CredentialStoreAvailability::Available);
  backend.entries.clear();
  EXPECT_EQ(value_of(credential_store_availability(backend)), CredentialStoreAvailability::Available);
  EXPECT_TRUE(backend.entries.empty());
}

TEST(CredentialError, SerialisesCodeAndFixedMessage) {
  const std::pair<CredentialErrorCode, nlohmann::json> cases[] = {
      {CredentialErrorCode::InvalidReference, {{"code", "invalid-reference"}, {"message", "Credential reference is invalid"}}},
      {CredentialErrorCode::InvalidValue, {{"code", "invalid-value"}, {"message", "Credential value is invalid"}}},
      {CredentialErrorCode::Locked, {{"code", "locked"}, {"message", "The system credential store is locked"}}},
      {CredentialErrorCode::Unavailable,
       {{"code", "unavailable"}, {"message", "The system credential store is unavailable"}}},
      {CredentialErrorCode::Failed, {{"code", "failed"}, {"message", "The credential operation failed"}}},
  };
  // Comparing whole JSON objects also catches an extra or missing key, not just a changed text.
  for (const auto& [code, expected] : cases) EXPECT_EQ(CredentialError{code}.to_json(), expected);
}

}  // namespace
}  // namespace brivel::credentials
