#pragma once

namespace zt {

/// The backend connection, the cloud save and the sign-in panel of the main menu.
void AddBackend();

}  // namespace zt
