// The five credential commands of the page, over the desktop's Secret Service. They run on the
// worker pool because every store call blocks on D-Bus (and maybe on an unlock prompt).
#include "credentials/credential_commands.hpp"

#include <string>

#include "core/command_args.hpp"
#include "core/command_registry.hpp"
#include "credentials/credential_operations.hpp"
#include "credentials/secret_service_backend.hpp"

namespace brivel {

namespace {

using credentials::CredentialError;
using credentials::CredentialErrorCode;
using credentials::CredentialRef;
using credentials::CredentialResult;
using credentials::SecretServiceBackend;

// Reads `reference`: a shape the page never sends is an argument error, not a credential error.
std::optional<CredentialRef> reference_arg(CommandArgs& args) {
  nlohmann::json value = args.value("reference");
  if (args.error()) return std::nullopt;
  std::optional<CredentialRef> reference = credentials::credential_ref_from_json(value);
  if (!reference) args.reject("reference", "expected the texts integrationId, profileId and field");
  return reference;
}

template <typename T, typename ToJson>
CommandResult answer(const CredentialResult<T>& result, ToJson to_json) {
  if (!result) return Err(result.error().to_json());
  return Answer(to_json(result.value()));
}

nlohmann::json null_answer(const std::monostate&) { return nullptr; }

// Registers a worker command that reads `reference` (and whatever `extra` reads) and then runs
// against the Secret Service. A store call that throws still answers with a credential error.
template <typename Run>
void add_command(CommandRegistry& registry, const char* name, bool takes_reference, Run run) {
  registry.add(name, CommandThread::Worker, [name, takes_reference, run](const nlohmann::json& json, AppHandle&) {
    try {
      CommandArgs args(name, json);
      std::optional<CredentialRef> reference = takes_reference ? reference_arg(args) : std::nullopt;
      SecretServiceBackend backend;
      return run(args, backend, reference);
    } catch (...) {
      return CommandResult(Err(CredentialError{CredentialErrorCode::Failed}.to_json()));
    }
  });
}

CommandResult argument_error(const CommandArgs& args) { return Err(nlohmann::json(*args.error())); }

}  // namespace

void register_credential_commands(CommandRegistry& registry) {
  add_command(registry, "credential_read", true, [](CommandArgs& args, SecretServiceBackend& backend, auto reference) {
    if (args.error()) return argument_error(args);
    return answer(credentials::credential_read(backend, *reference), [](const std::optional<std::string>& value) {
      return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    });
  });
  add_command(registry, "credential_write", true, [](CommandArgs& args, SecretServiceBackend& backend, auto reference) {
    std::string value = args.string("value");
    if (args.error()) return argument_error(args);
    return answer(credentials::credential_write(backend, *reference, value), null_answer);
  });
  add_command(registry, "credential_remove", true, [](CommandArgs& args, SecretServiceBackend& backend, auto reference) {
    if (args.error()) return argument_error(args);
    return answer(credentials::credential_remove(backend, *reference), null_answer);
  });
  add_command(registry, "credential_status", true, [](CommandArgs& args, SecretServiceBackend& backend, auto reference) {
    if (args.error()) return argument_error(args);
    return answer(credentials::credential_status(backend, *reference),
                  [](credentials::CredentialStatus status) { return nlohmann::json(credentials::status_text(status)); });
  });
  add_command(registry, "credential_store_availability", false,
              [](CommandArgs&, SecretServiceBackend& backend, auto) {
                return answer(credentials::credential_store_availability(backend),
                              [](credentials::CredentialStoreAvailability availability) {
                                return nlohmann::json(credentials::availability_text(availability));
                              });
              });
}

}  // namespace brivel
