// Catalogue export lives here.
