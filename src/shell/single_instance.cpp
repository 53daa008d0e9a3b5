/*
 * Decides at launch whether this process serves later launches or hands its arguments to one
 * already running. claim connects to the session bus, exports the object and then asks for the
 * name; the bus's answer makes the process primary or sends it into forward. In the primary,
 * on_method_call unpacks each forwarded launch and passes it to the stored callback. The
 * connection and registration id are shared by these steps and released in the destructor.
 */
#include "shell/single_instance.hpp"

namespace brivel {

namespace {

constexpr const char* kInterface = "org.SingleInstance.DBus";
constexpr const char* kObjectPath = "/org/SingleInstance/DBus";
constexpr const char* kIntrospection =
    "<node><interface name='org.SingleInstance.DBus'>"
    "<method name='ExecuteCallback'><arg type='as' name='argv' direction='in'/>"
    "<arg type='s' name='cwd' direction='in'/></method>"
    "</interface></node>";
constexpr int kForwardTimeoutMs = 10000;

// Reply codes of org.freedesktop.DBus.RequestName.
constexpr guint32 kPrimaryOwner = 1;
constexpr guint32 kAlreadyOwner = 4;

// Returns a floating variant, which the caller's g_variant_new takes over through "@as". The
// builder copies each string, so freeing valid on every pass is fine.
GVariant* string_array(const std::vector<std::string>& items) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_STRING_ARRAY);
  for (const auto& item : items) {
    // D-Bus strings must be UTF-8: bytes that are not become U+FFFD, as every path of the queue does.
    g_autofree char* valid = g_utf8_make_valid(item.c_str(), static_cast<gssize>(item.size()));
    g_variant_builder_add(&builder, "s", valid);
  }
  return g_variant_builder_end(&builder);
}

}  // namespace

SingleInstance::SingleInstance(std::string bus_name, SecondLaunch on_second_launch)
    : bus_name_(std::move(bus_name)), on_second_launch_(std::move(on_second_launch)) {}

SingleInstance::~SingleInstance() {
  // The registration holds a raw pointer to this object, so it has to go before the object does,
  // and while the connection is still referenced.
  if (registration_) g_dbus_connection_unregister_object(connection_, registration_);
  if (connection_) g_object_unref(connection_);
}

void SingleInstance::on_method_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
  if (g_strcmp0(method, "ExecuteCallback") != 0) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
    return;
  }
  g_autofree const char** argv = nullptr;
  const char* cwd = nullptr;
  // "^a&s" allocates only the pointer array; the strings, like cwd, still belong to parameters.
  // That is why argv is freed shallowly and everything is copied into args and directory before
  // the reply, which gives up the invocation that keeps parameters alive.
  g_variant_get(parameters, "(^a&s&s)", &argv, &cwd);
  std::vector<std::string> args;
  for (auto** arg = argv; arg && *arg; ++arg) args.emplace_back(*arg);
  std::string directory = cwd;
  // Replying before the callback means the other launch, blocked in its synchronous call, does not
  // wait for the callback's work.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  static_cast<SingleInstance*>(self)->on_second_launch_(std::move(args), std::move(directory));
}

// Call it once per object, since it overwrites connection_ and registration_. Failures up to the
// name request give Role::Alone with a reason, so the program can still run; only a failed forward
// gives an error.
Result<SingleInstance::Role, std::string> SingleInstance::claim(const std::vector<std::string>& argv,
                                                                 const std::string& cwd) {
  g_autoptr(GError) error = nullptr;
  connection_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!connection_) return alone(std::string("no D-Bus session bus (") + error->message + ")");

  // Export first, so a launch that finds the name taken can already call the method.
  static const GDBusInterfaceVTable vtable = {on_method_call, nullptr, nullptr, {}};
  g_autoptr(GDBusNodeInfo) node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  registration_ = g_dbus_connection_register_object(connection_, kObjectPath,
                                                    g_dbus_node_info_lookup_interface(node, kInterface), &vtable, this,
                                                    nullptr, &error);
  if (!registration_) return alone(std::string("cannot export the single-instance object: ") + error->message);

  g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
      connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", bus_name_.c_str(), 4u /* DO_NOT_QUEUE */), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
      -1, nullptr, &error);
  if (!reply) return alone("cannot request the bus name " + bus_name_ + ": " + error->message);
  guint32 code = 0;
  g_variant_get(reply, "(u)", &code);
  // With DO_NOT_QUEUE a name held by another connection is refused rather than queued for, so the
  // remaining codes lead to forward.
  if (code == kPrimaryOwner || code == kAlreadyOwner) return Role::Primary;
  return forward(argv, cwd);
}

SingleInstance::Role SingleInstance::alone(std::string reason) {
  alone_reason_ = std::move(reason);
  return Role::Alone;
}

Result<SingleInstance::Role, std::string> SingleInstance::forward(const std::vector<std::string>& argv,
                                                                   const std::string& cwd) {
  // This process will not serve launches, so its own export is withdrawn; zeroing the id keeps the
  // destructor from unregistering it again.
  g_dbus_connection_unregister_object(connection_, registration_);
  registration_ = 0;
  g_autoptr(GError) error = nullptr;
  g_autofree char* directory = g_utf8_make_valid(cwd.c_str(), static_cast<gssize>(cwd.size()));
  // Blocks until the owner replies or ten seconds pass.
  g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
      connection_, bus_name_.c_str(), kObjectPath, kInterface, "ExecuteCallback",
      g_variant_new("(@ass)", string_array(argv), directory), nullptr, G_DBUS_CALL_FLAGS_NONE, kForwardTimeoutMs,
      nullptr, &error);
  if (!reply) return Err(std::string("cannot reach the running instance: ") + error->message);
  return Role::Forwarded;
}

}  // namespace brivel
