// The font resource is compiled into this library; nothing else lives here.
