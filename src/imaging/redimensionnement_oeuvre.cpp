// Artwork image processing lives here.
