/*
 * Bundles the built constants with a reference to the asset table, which must outlive the context.
 */
#include "lib/app_context.hpp"

namespace brivel {

AppContext build_app_context(const AssetTable& assets) {
  return {make_app_config(), make_package_info(), embedded_window_icon(), make_permission_policy(), assets};
}

}  // namespace brivel
